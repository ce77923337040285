// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/integerfield.h"

#include "app/entry/leavingfield.h"
#include "app/look/inputframe.h"
#include "input/rules.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace szpulex::app {

namespace {

// Whether a key press types its text into an edit, as Qt's edits take
// keys: a printable character, without Ctrl or Ctrl+Shift, which make
// shortcuts (AltGr, Ctrl+Alt on Windows, types). The editing keys type
// nothing: Backspace, Delete, the arrows, Return, Ctrl+A, Ctrl+Z and the
// like.
bool typesText(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint();
}

} // namespace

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

// A key first takes a showing balloon away, as in a diameter box.
void IntegerField::keyPressEvent(QKeyEvent *event)
{
    emit balloonDismissed();
    if (typesText(*event) && !szpulex::input::isIntegerTypingAccepted(event->text())) {
        event->accept();
        refuse();
        return;
    }
    GuardedLineEdit::keyPressEvent(event);
}

// Only digits get in, however they are entered.
bool IntegerField::acceptsCommit(const QString &commit, const QString &) const
{
    return szpulex::input::isIntegerTypingAccepted(commit);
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
    if (leavesField(*event)) {
        emit balloonDismissed();
        tidy();
    }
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
