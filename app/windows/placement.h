// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Windows and controls set up from their rows of the window table.

#include "app/windows/windowtable.h"

class QWidget;

namespace szpulex::app {

// The window's name, title, font and client size, which it cannot change.
void placeWindow(QWidget *window, const WindowTable::Control &row);

// The control's name, box, font, hint (up as long as the program's hint
// timing says), accessible name and, for a label or a field, its text's
// alignment.
void placeControl(QWidget *control, const WindowTable::Control &row);

} // namespace szpulex::app
