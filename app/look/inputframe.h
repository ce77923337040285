// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace szpulex::app {

// Draws the frame of an input field over the one the style drew, along
// the field's edge: in a colour that stands out from the window as a mark
// must, whatever the palette, and in the palette's highlight while the
// field has the focus. Styles draw the frame in a shade of the window's
// own colour, which in a high-contrast palette (white on black) is black
// on black: the fields could not be told from the window.
void drawInputFrame(QWidget *input);

} // namespace szpulex::app
