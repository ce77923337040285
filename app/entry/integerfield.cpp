// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/integerfield.h"

#include "app/entry/clipboardtext.h"
#include "input/rules.h"
#include "app/entry/leavingfield.h"

#include <QFocusEvent>
#include <QKeyEvent>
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
    label->adjustSize();
    label->setGeometry(x(), y() - gap - height, label->width(), height);
    label->setBuddy(this);
    return label;
}

void IntegerField::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) && !clipboardHasText(QClipboard::Clipboard)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Only digits get in, however they are entered.
bool IntegerField::acceptsCommit(const QString &commit, const QString &) const
{
    QString text = commit;
    int position = 0;
    return validator()->validate(text, position) == QValidator::Acceptable;
}

void IntegerField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesField(*event))
        removeLeadingZeros();
}

void IntegerField::removeLeadingZeros()
{
    const QString tidy = szpulex::input::removeLeadingZerosText(text());
    if (tidy != text())
        setText(tidy);
}

} // namespace szpulex::app
