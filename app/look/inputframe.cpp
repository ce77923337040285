// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/inputframe.h"

#include "app/look/contrast.h"

#include <QPainter>
#include <QWidget>

namespace szpulex::app {

namespace {

// Rounded as the common styles round their frames.
constexpr qreal kCornerRadius = 2.0;

} // namespace

// Call this from the field's own paint event, after the style has painted: Qt allows a painter on
// a widget only there, and the frame must come out on top.
void drawInputFrame(QWidget *input)
{
    const QPalette &palette = input->palette();
    const QColor window = palette.color(QPalette::Window);
    // Both branches reach at least kMark against the window's colour, not against the field's own
    // fill.
    const QColor line = input->hasFocus()
                            ? Contrast::readableOn(palette.color(QPalette::Highlight), window, Contrast::kMark)
                            : Contrast::markBetween(palette.color(QPalette::WindowText), window);
    QPainter painter(input);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(line, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(input->rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
}

} // namespace szpulex::app
