// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace szpulex::app {

// Draws the frame of an input field, or of a text box, over the one the
// style drew, along its edge: in a colour that stands out from the window
// as a mark must, whatever the palette, and in the focus mark's colour
// while it has the focus. Styles draw the frame in a shade of the window's
// own colour, which in a high-contrast palette (white on black) is black
// on black: the fields could not be told from the window.
void drawInputFrame(QWidget *input);

// A frame line just inside `rect`, rounded as the common styles round
// their frames.
void drawFrameLine(QPainter &painter, const QRect &rect, const QColor &colour);

} // namespace szpulex::app
