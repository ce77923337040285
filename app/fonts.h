#pragma once

#include <QFont>

// The window was drawn for Tahoma and Georgia. Both are embedded, as
// free metric-compatible faces, so every caption fits its box whatever
// the machine has installed.
namespace Fonts {

void loadEmbeddedFonts();

QFont tahoma(int pixelSize, bool bold = false);
QFont georgia(int pixelSize, bool bold = false);

} // namespace Fonts
