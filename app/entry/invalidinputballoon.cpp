// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/invalidinputballoon.h"

#include "app/look/accessiblekind.h"
#include "app/look/artwork.h"
#include "app/look/contrast.h"
#include "app/look/fonts.h"

#include <QAccessible>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace szpulex::app {

const QString InvalidInputBalloon::kHeader = QStringLiteral("Niedopuszczalny znak");
const QString InvalidInputBalloon::kText = QStringLiteral("Wstaw poprawną wartość liczbową.");

namespace {

constexpr int kTailHeight = 14;
constexpr int kTailWidth = 14;
constexpr int kTailOffset = 18; // from the body's left edge to the tail
constexpr int kCornerRadius = 6;
constexpr qreal kOutlineWidth = 1.0;
constexpr int kPadding = 8;
constexpr QSize kIconSize(20, 20);

// The outline, halfway between the balloon's text and its fill, as dark
// or light as it must be to stand out from the fill.
QColor outlineColour(const QPalette &palette)
{
    return Contrast::markBetween(palette.color(QPalette::ToolTipText), palette.color(QPalette::ToolTipBase));
}

} // namespace

InvalidInputBalloon::InvalidInputBalloon(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    // An alert to assistive technology, not a plain window.
    presentAccessibleAs(staticMetaObject, QAccessible::AlertMessage);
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
    // The balloon paints its own tool-tip fill, so its words take the
    // tool-tip text colour of the same palette.
    for (QLabel *label : {m_header, m_text})
        label->setForegroundRole(QPalette::ToolTipText);

    auto *layout = new QGridLayout(this);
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
    m_anchor = anchor;
    adjustSize();
    const QPoint target = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height() - 2));
    move(target - tailTip());
    show();
    raise();
    m_hideTimer.start();
    // Qt tells assistive technology of no tool-tip window that appears;
    // over AT-SPI an alert that appears is what a screen reader hears of.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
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

// The middle of the balloon's outline, half its width inside the window's
// edges.
QPainterPath InvalidInputBalloon::outline() const
{
    constexpr qreal inset = kOutlineWidth / 2;
    const QRectF body(inset, kTailHeight + inset, width() - 2 * inset, height() - kTailHeight - 2 * inset);
    QPainterPath balloon;
    balloon.addRoundedRect(body, kCornerRadius, kCornerRadius);
    QPainterPath tail;
    tail.moveTo(kTailOffset, inset);
    tail.lineTo(kTailOffset + kTailWidth, body.top() + 1);
    tail.lineTo(kTailOffset, body.top() + 1);
    tail.closeSubpath();
    return balloon.united(tail);
}

void InvalidInputBalloon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outlineColour(palette()), kOutlineWidth));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(outline());
}

void InvalidInputBalloon::mousePressEvent(QMouseEvent *)
{
    cancel();
}

// A window of this shape needs no compositor: the mask cuts it out. The
// mask takes in the whole width of the outline, on the straight edges and
// on the tail's slant alike, so that no side of it is cut away.
void InvalidInputBalloon::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QPainterPath line = outline();
    QPainterPathStroker stroker;
    stroker.setWidth(kOutlineWidth);
    setMask(QRegion(line.united(stroker.createStroke(line)).toFillPolygon().toPolygon()));
}

} // namespace szpulex::app
