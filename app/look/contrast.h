// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// Colours that stay readable whatever palette the desktop gives us.
namespace szpulex::app::Contrast {

// The least contrast for text, and for lines and marks that must be seen.
inline constexpr qreal kText = 4.5;
inline constexpr qreal kMark = 3.0;

// How far apart two colours are for the eye, from 1 (the same) to 21
// (black on white), as accessibility guidelines measure it.
qreal ratio(const QColor &a, const QColor &b);

// `colour`, made lighter or darker in as small steps as needed until it
// reaches `least` contrast against `background`, keeping its hue.
QColor readableOn(const QColor &colour, const QColor &background, qreal least = kText);

// A line between `ink` and `ground` in shade, made to stand out from
// `ground` as a mark must: an outline that is neither as loud as the text
// nor lost on its background.
QColor markBetween(const QColor &ink, const QColor &ground);

// The colour of the mark that shows where the keyboard is: the palette's
// highlight, made to stand out from the window as a mark must.
QColor focusMark(const QPalette &palette);

// Whether text on `background` is light: a dark window.
bool isDark(const QColor &background);

} // namespace szpulex::app::Contrast
