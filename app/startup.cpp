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

void installPolishTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

void applyLookAndFeel()
{
    Fonts::loadEmbeddedFonts();
    QApplication::setFont(Fonts::tahoma(13));
    QApplication::setStyle(new HintTimingStyle);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/szpulex.svg")));
}

} // namespace Startup
