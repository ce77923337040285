/*
 * Turns a pixel size and weight into a QFont for one of two fixed families. A QFont only asks for
 * its family by name, so loadEmbeddedFonts must register the embedded Tahoma files before text is
 * laid out.
 */
#include "fonts.h"

#include <QFontDatabase>

namespace Fonts {
namespace {

const QString kTahomaFamily = QStringLiteral("Tahoma");
const QString kSerifFamily = QStringLiteral("DejaVu Serif");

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
    for (const char *file : {":/fonts/tahoma.ttf", ":/fonts/tahomabd.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QFont tahoma(int pixelSize, bool bold)
{
    return pixelFont(kTahomaFamily, pixelSize, bold);
}

QFont georgia(int pixelSize, bool bold)
{
    return pixelFont(kSerifFamily, pixelSize, bold);
}

} // namespace Fonts
