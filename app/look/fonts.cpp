// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fonts.h"

#include <QFontDatabase>

namespace szpulex::app::Fonts {
namespace {

const QString kTahomaFamily = QStringLiteral("Tahoma");
const QString kSerifFamily = QStringLiteral("DejaVu Serif");

// Wine's bold Tahoma has strokes hardly heavier than its regular face, so
// results meant to stand out did not. Bold text is the regular face
// emboldened by the font engine instead, one pixel wider per letter, which
// gives the weight and the widths of the bold face the window was drawn for.
constexpr qreal kBoldLetterSpacing = 1.0;

QFont pixelFont(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

void loadEmbeddedFonts()
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
}

QFont tahoma(int pixelSize, bool bold)
{
    QFont font = pixelFont(kTahomaFamily, pixelSize, bold);
    if (bold)
        font.setLetterSpacing(QFont::AbsoluteSpacing, kBoldLetterSpacing);
    return font;
}

QFont georgia(int pixelSize, bool bold)
{
    return pixelFont(kSerifFamily, pixelSize, bold);
}

} // namespace szpulex::app::Fonts
