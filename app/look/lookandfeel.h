// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QIcon;

namespace szpulex::app {

QIcon programIcon();

// Application-wide look set once at start-up, before the window: the
// embedded fonts, the hint timing, the focus frames and the program icon.
void applyLookAndFeel();

} // namespace szpulex::app
