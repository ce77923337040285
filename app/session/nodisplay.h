// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A start without a display to open the window on. Qt ends such a program
// while it makes the application object, with a fatal message that tells
// the user to reinstall a program that is fine, and an abort.
namespace szpulex::app::NoDisplay {

// From watch() until opened(), Qt's messages are held back. If Qt gives
// up while no display can be reached, the program says so in one line
// instead and ends with exit code 1; otherwise opened(), or Qt's fatal
// message, passes Qt's messages on as they came. Only displays of the
// platforms that need one count: a program that Qt was told to run
// elsewhere (QT_QPA_PLATFORM=offscreen, say) is left to Qt.
void watch();
void opened();

// Why Qt finds no display: none can be reached of the window systems that
// Qt tries (see QT_QPA_PLATFORM); empty when one can be, or when Qt was
// told to use a platform that needs no display.
QString whyNoDisplay();

} // namespace szpulex::app::NoDisplay
