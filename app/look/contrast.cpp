// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/contrast.h"

#include <QtMath>

namespace szpulex::app::Contrast {
namespace {

// Undoes the sRGB transfer curve for a channel from 0 to 1: 0.5 becomes about 0.214.
qreal linear(qreal channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

qreal luminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

} // namespace

qreal ratio(const QColor &a, const QColor &b)
{
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    // The 0.05 keeps the divisor above zero: white and black give 1.05 / 0.05 = 21, in either
    // order.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

bool isDark(const QColor &background)
{
    // The switch lies at a luminance of about 0.179, so mid grey, at about 0.214, counts as light.
    return ratio(Qt::white, background) > ratio(Qt::black, background);
}

QColor readableOn(const QColor &colour, const QColor &background, qreal least)
{
    constexpr float step = 0.01f;
    const float direction = isDark(background) ? step : -step;
    QColor adjusted = colour.toHsl();
    while (ratio(adjusted, background) < least) {
        const float lightness = adjusted.lightnessF() + direction;
        // At the end of the scale the result is plain white or black, whichever contrasts more
        // with the background. That gives at least about 4.58, enough for kText and kMark, but a
        // greater `least` may not be reached.
        if (lightness <= 0.0f || lightness >= 1.0f)
            return isDark(background) ? QColor(Qt::white) : QColor(Qt::black);
        adjusted.setHslF(adjusted.hslHueF(), adjusted.hslSaturationF(), lightness, adjusted.alphaF());
    }
    return adjusted.toRgb();
}

QColor markBetween(const QColor &ink, const QColor &ground)
{
    const QColor halfway = QColor::fromRgbF((ink.redF() + ground.redF()) / 2, (ink.greenF() + ground.greenF()) / 2,
                                            (ink.blueF() + ground.blueF()) / 2);
    return readableOn(halfway, ground, kMark);
}

QColor focusMark(const QPalette &palette)
{
    return readableOn(palette.color(QPalette::Highlight), palette.color(QPalette::Window), kMark);
}

} // namespace szpulex::app::Contrast
