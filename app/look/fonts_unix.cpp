// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fonts.h"

#include <QFontDatabase>

namespace szpulex::app::Fonts {
namespace {

// Wine's bold Tahoma has strokes hardly heavier than its regular face, so
// results meant to stand out did not. Bold text is the regular face
// emboldened by the font engine instead, one pixel wider per letter, which
// gives the weight and the widths of the bold face the window was drawn for.
constexpr qreal kBoldLetterSpacing = 1.0;

} // namespace

void loadEmbeddedFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
}

QFont tahoma(int pixelSize, bool bold)
{
    QFont font = pixelFont(QStringLiteral("Tahoma"), pixelSize, bold);
    if (bold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, kBoldLetterSpacing);
    return font;
}

QFont georgia(int pixelSize, bool bold)
{
    return pixelFont(QStringLiteral("DejaVu Serif"), pixelSize, bold);
}

} // namespace szpulex::app::Fonts
