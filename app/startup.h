// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QApplication;
class QIcon;

// Application-wide settings made once at start-up, before the window.
namespace Startup {

// Qt's own texts (the OK button, the edit fields' context menus) in Polish.
void installPolishTranslations(QApplication &app);

QIcon programIcon();

// The embedded fonts, the hint timing and the program icon.
void applyLookAndFeel();

} // namespace Startup
