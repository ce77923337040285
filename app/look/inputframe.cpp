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

// Call it from the input's paint event, after its own painting: Qt lets a QPainter draw on a
// widget only there.
void drawInputFrame(QWidget *input)
{
    const QPalette &palette = input->palette();
    const QColor line =
        input->hasFocus() ? Contrast::focusMark(palette)
                          : Contrast::markBetween(palette.color(QPalette::WindowText), palette.color(QPalette::Window));
    QPainter painter(input);
    drawFrameLine(painter, input->rect(), line);
}

void drawFrameLine(QPainter &painter, const QRect &rect, const QColor &colour)
{
    // The painter may be a style's, still in use after this call, so its state is put back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(Qt::NoBrush);
    // Half a pixel in, the one-pixel pen fills whole pixels inside `rect`: for 100 pixels from 0,
    // it runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    painter.restore();
}

} // namespace szpulex::app
