/*
 * Colours a label as a link and hands its address to the desktop when the left button is released
 * over it.
 */
#include "linklabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace {
const QColor kLinkColour(0, 128, 128); // teal
}

LinkLabel::LinkLabel(const QString &text, const QUrl &url, QWidget *parent)
    : QLabel(text, parent)
    , m_url(url)
{
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, kLinkColour);
    setPalette(pal);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release can land outside the label after a drag, which then opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QLabel::mouseReleaseEvent(event);
}

void LinkLabel::open()
{
    QDesktopServices::openUrl(m_url);
}
