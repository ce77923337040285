// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/integerfield.h"

#include "app/entry/leavingfield.h"
#include "app/look/inputframe.h"
#include "input/rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace szpulex::app {

IntegerField::IntegerField(const QString &text, int maxLength, QWidget *parent)
    : GuardedLineEdit(text, parent)
{
    setMaxLength(maxLength);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

QLabel *IntegerField::attachLabel(const QString &caption, int gap, int height)
{
    auto *label = new QLabel(caption, parentWidget());
    label->setFont(font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // First: with its buddy the label shows the "&" of its access key as
    // the underline of the next letter, and is as wide as that.
    label->setBuddy(this);
    label->adjustSize();
    label->setGeometry(x(), y() - gap - height, label->width(), height);
    return label;
}

// Only digits get in, however they are entered.
bool IntegerField::acceptsCommit(const QString &commit, const QString &) const
{
    QString text = commit;
    int position = 0;
    return validator()->validate(text, position) == QValidator::Acceptable;
}

bool IntegerField::acceptsPaste(const QString &text, szpulex::input::PasteSite site) const
{
    return szpulex::input::isIntegerPasteAccepted(text, site, maxLength());
}

void IntegerField::refusePaste()
{
    QApplication::beep();
    emit pasteRefused();
}

void IntegerField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesField(*event))
        tidy();
}

void IntegerField::tidy()
{
    const QString tidy = szpulex::input::removeLeadingZerosText(text());
    if (tidy != text())
        setText(tidy);
}

void IntegerField::paintEvent(QPaintEvent *event)
{
    GuardedLineEdit::paintEvent(event);
    drawInputFrame(this);
}

} // namespace szpulex::app
