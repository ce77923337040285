// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/lookandfeel.h"

#include "app/look/contrast.h"
#include "app/look/fonts.h"
#include "app/look/inputframe.h"
#include "app/look/pixelfile.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleOption>

namespace szpulex::app {
namespace {

constexpr int kHintDelayMs = 300;

// The desktop's style, with hints that appear sooner than Qt's default and
// a focus frame that stands out from the window, on the buttons the
// keyboard reaches. Fusion draws the help button's in a shade of the
// window's own colour, 1.7:1 against a light window, and marks a push
// button with a darker highlight, 1.3:1 against a dark one.
class ProgramStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kHintDelayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_FrameFocusRect && option->state.testFlag(State_KeyboardFocusChange)) {
            drawFrameLine(*painter, option->rect, Contrast::focusMark(option->palette));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButtonBevel && showsKeyboardFocus(*option))
            drawFrameLine(*painter, option->rect, Contrast::focusMark(option->palette));
    }

private:
    // As the styles show it: once the keyboard has moved the focus.
    static bool showsKeyboardFocus(const QStyleOption &option)
    {
        return option.state.testFlag(State_HasFocus) && option.state.testFlag(State_KeyboardFocusChange);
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
    QApplication::setStyle(new ProgramStyle);
    QApplication::setWindowIcon(programIcon());
}

} // namespace szpulex::app
