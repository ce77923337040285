/*
 * Shows a warning in a frameless window that draws its own body and tail. The constructor lays out
 * the icon and the two texts; showFor then sizes the window, puts the tail's tip on the given
 * widget and starts the timer. The timeout and a mouse press both end in cancel. Painting and the
 * window mask share outline(), so the drawn shape and the cut-out shape stay in step.
 */
#include "invalidinputballoon.h"

#include "objectnames.h"

#include "artwork.h"
#include "fonts.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

const QString InvalidInputBalloon::kHeader = QStringLiteral("Niedopuszczalny znak");
const QString InvalidInputBalloon::kText = QStringLiteral("Wstaw poprawną wartość liczbową.");

namespace {

constexpr int kTailHeight = 14;
constexpr int kTailWidth = 14;
constexpr int kTailOffset = 18; // from the body's left edge to the tail
constexpr int kCornerRadius = 6;
constexpr int kPadding = 8;
constexpr QSize kIconSize(20, 20);
const QColor kFill(255, 255, 225);
const QColor kBorder(118, 118, 118);

} // namespace

InvalidInputBalloon::InvalidInputBalloon(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(ObjectNames::balloon);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(kHeader);
    setAccessibleDescription(kText);

    auto *icon = new QLabel(this);
    icon->setPixmap(artworkPixmap(QStringLiteral("error-disc"), kIconSize, devicePixelRatioF()));
    icon->setAccessibleName(QStringLiteral("Błąd"));
    m_header = new QLabel(kHeader, this);
    m_header->setFont(Fonts::tahoma(Fonts::kTextPixelSize, true));
    m_text = new QLabel(kText, this);
    m_text->setFont(Fonts::tahoma(Fonts::kTextPixelSize));

    auto *layout = new QGridLayout(this);
    // The top margin is 14 + 8 = 22, which keeps the contents below the strip that holds the tail.
    layout->setContentsMargins(kPadding, kTailHeight + kPadding, kPadding + 4, kPadding);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);
    layout->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_header, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    layout->setColumnStretch(1, 1);
    layout->addWidget(m_text, 1, 0, 1, 2);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kVisibleMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &InvalidInputBalloon::cancel);
}

void InvalidInputBalloon::showFor(QWidget *anchor)
{
    // Not owned, and dereferenced below, so it must not be null. cancel() leaves it set: anchor()
    // still gives the last widget after the balloon hides.
    m_anchor = anchor;
    adjustSize();
    // For a widget 100 wide and 24 high the target is its point (50, 22). Taking off the tip's
    // offset of 18 puts the window's left edge at 32, so the tip lands on the target.
    const QPoint target = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() - 2));
    move(target - tailTip());
    show();
    raise();
    // Starting a running timer begins the wait anew, so a repeated call gives the full time again.
    m_hideTimer.start();
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void InvalidInputBalloon::cancel()
{
    m_hideTimer.stop();
    hide();
}

QPoint InvalidInputBalloon::tailTip() const
{
    return {kTailOffset, 0};
}

QPainterPath InvalidInputBalloon::outline() const
{
    // The pen is one pixel wide and centred on the path, so half a pixel of inset keeps the whole
    // line inside the window.
    const QRectF body(0.5, kTailHeight + 0.5, width() - 1.0, height() - kTailHeight - 1.0);
    QPainterPath balloon;
    balloon.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    tail.moveTo(kTailOffset, 0.5);
    // The tail reaches one pixel into the body, so that united() merges them into one outline with
    // no line across the join.
    tail.lineTo(kTailOffset + kTailWidth, body.top() + 1);
    tail.lineTo(kTailOffset, body.top() + 1);
    tail.closeSubpath();
    return balloon.united(tail);
}

void InvalidInputBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kBorder);
    painter.setBrush(kFill);
    painter.drawPath(outline());
}

void InvalidInputBalloon::mousePressEvent(QMouseEvent *)
{
    cancel();
}

// A window of this shape needs no compositor: the mask cuts it out.
void InvalidInputBalloon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
}
