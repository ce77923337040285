// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "startup.h"

#include "fonts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

namespace Startup {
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
    // the one nearest to what is asked for. Larger sizes serve only the
    // installed theme icon: every size here goes to the window manager at
    // start-up.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap(QStringLiteral(":/icons/szpulex-%1.png").arg(size)));
    return icon;
}

void installPolishTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void applyLookAndFeel()
{
    Fonts::loadEmbeddedFonts();
    QApplication::setFont(Fonts::tahoma(Fonts::kTextPixelSize));
    QApplication::setStyle(new HintTimingStyle);
    QApplication::setWindowIcon(programIcon());
}

} // namespace Startup
