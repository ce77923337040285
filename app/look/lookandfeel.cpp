// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/lookandfeel.h"

#include "app/look/fonts.h"
#include "app/look/pixelfile.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QProxyStyle>

namespace szpulex::app {
namespace {

constexpr int kHintDelayMs = 300;

// Hints appear sooner than Qt's default.
class HintTimingStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QIcon programIcon()
{
    // Drawn for each size, so that small sizes stay crisp; the icon picks
    // the one nearest to what is asked for. Only the small sizes are
    // embedded, as pixel files: every size here goes to the window manager
    // at start-up, and the larger ones serve the installed theme icon alone.
    QIcon icon;
    for (QDirIterator it(QStringLiteral(":/icons")); it.hasNext();)
        icon.addPixmap(QPixmap::fromImage(PixelFile::load(it.next())));
    return icon;
}

void applyLookAndFeel()
{
    Fonts::loadEmbeddedFonts();
    QApplication::setFont(Fonts::tahoma(Fonts::kTextPixelSize));
    QApplication::setStyle(new HintTimingStyle);
    QApplication::setWindowIcon(programIcon());
}

} // namespace szpulex::app
