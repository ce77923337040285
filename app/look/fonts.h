// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The window was drawn for Tahoma and Georgia. Windows has both. Elsewhere
// the program embeds a free Tahoma of the same metrics, so every caption
// fits its box whatever the machine has installed, and DejaVu Serif stands
// in for Georgia.
namespace szpulex::app::Fonts {

// The size of ordinary text in both windows and the balloon.
inline constexpr int kTextPixelSize = 13;

// Makes the faces that the program brings along available.
void loadEmbeddedFonts();

QFont tahoma(int pixelSize, bool bold = false);
QFont georgia(int pixelSize, bool bold = false);

// A face of `family`, sized in pixels.
QFont pixelFont(const QString &family, int pixelSize, bool bold);

} // namespace szpulex::app::Fonts
