// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fonts.h"

// Windows' own Tahoma and Georgia, with their own bold faces.
namespace szpulex::app::Fonts {

namespace {

// Letters hinted to the pixel grid across, as GDI draws them, are wider by
// an amount that differs from size to size, so a caption that fits its box
// at one scale of the screen is cut short at another. Hinted only upright,
// as DirectWrite draws them, letters keep the widths the faces were drawn
// with at every scale, the widths the window's boxes are made for.
QFont windowsFont(const QString &family, int pixelSize, bool bold)
{
    QFont font = pixelFont(family, pixelSize, bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

void loadEmbeddedFonts()
{
}

QFont tahoma(int pixelSize, bool bold)
{
    return windowsFont(QStringLiteral("Tahoma"), pixelSize, bold);
}

QFont georgia(int pixelSize, bool bold)
{
    return windowsFont(QStringLiteral("Georgia"), pixelSize, bold);
}

} // namespace szpulex::app::Fonts
