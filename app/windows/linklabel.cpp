// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/linklabel.h"

#include "app/look/accessiblekind.h"
#include "app/look/contrast.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace szpulex::app {

namespace {

// A link for assistive technology, named by its text, which a screen
// reader's press opens as Return and Space do. Qt presents a label as
// static text, so a screen reader never said that it leads anywhere.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(LinkLabel *link)
        : QAccessibleWidget(link, QAccessible::Link)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && link()->accessibleName().isEmpty())
            return link()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            link()->open();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    LinkLabel *link() const { return static_cast<LinkLabel *>(widget()); }
};

QAccessibleInterface *accessibleLink(QWidget *link)
{
    return new LinkAccessible(static_cast<LinkLabel *>(link));
}

} // namespace

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    presentAccessibleAs(staticMetaObject, accessibleLink);
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab only: a click opens the page at once.
    setFocusPolicy(Qt::TabFocus);
    followPalette();
}

// QLabel lays out the text of a label that takes the focus as a rich-text
// document, made as the label is polished and when it gets the focus, for
// the links and selection such a text may have. A link's text is plain
// and not selectable, and the document cost the start more than the rest
// of both links together: it is left out.
bool LinkLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        return QFrame::event(event);
    return QLabel::event(event);
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            open();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// The focus mark: a dotted frame in the link's own colour, which reads on
// the window as well as the text does.
void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void LinkLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void LinkLabel::followPalette()
{
    QPalette pal = palette();
    const QColor colour = Contrast::readableOn(pal.color(QPalette::Link), pal.color(QPalette::Window));
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void LinkLabel::open()
{
    QDesktopServices::openUrl(m_url);
}

} // namespace szpulex::app
