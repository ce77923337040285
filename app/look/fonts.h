// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The window was drawn for Tahoma and Georgia. Both are embedded, as
// free metric-compatible faces, so every caption fits its box whatever
// the machine has installed.
namespace szpulex::app::Fonts {

// The size of ordinary text in both windows and the balloon.
inline constexpr int kTextPixelSize = 13;

void loadEmbeddedFonts();

QFont tahoma(int pixelSize, bool bold = false);
QFont georgia(int pixelSize, bool bold = false);

} // namespace szpulex::app::Fonts
