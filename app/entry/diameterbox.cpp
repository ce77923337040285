// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/diameterbox.h"

#include "app/entry/decimallineedit.h"
#include "app/entry/leavingfield.h"
#include "app/look/inputframe.h"
#include "input/rules.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <optional>

namespace szpulex::app {

namespace {

namespace KeyCode = szpulex::input::KeyCode;

// The character a key press stands for, as a classic edit control sees
// it: Ctrl with a letter gives codes 1 to 26 (Ctrl+C is 3, Ctrl+V 22), so
// the filter treats them like any other character. Keys that move or
// delete without typing stand for none.
std::optional<char16_t> typedCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (control && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char16_t>(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::enter;
    case Qt::Key_Backspace:
        return KeyCode::backspace;
    case Qt::Key_Escape:
        return KeyCode::escape;
    case Qt::Key_Delete:
        return std::nullopt; // X11 gives it the text "\x7f"; it types nothing
    default:
        break;
    }
    if (event.text().isEmpty())
        return std::nullopt;
    return event.text().front().unicode();
}

// The keypad's decimal key, whichever character the keyboard layout gives
// it: a full stop on most layouts, a comma on some.
bool isKeypadDecimal(const QKeyEvent &event)
{
    return event.modifiers().testFlag(Qt::KeypadModifier)
           && (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

} // namespace

DiameterBox::DiameterBox(QChar decimalSeparator, QWidget *parent)
    : QComboBox(parent)
    , m_edit(new DecimalLineEdit(decimalSeparator, this))
{
    // Setting the edit makes the box editable, without first creating a
    // plain edit only to replace it.
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(m_edit, &DecimalLineEdit::inputRefused, this, &DiameterBox::inputRefused);
    connect(m_edit, &DecimalLineEdit::balloonDismissed, this, &DiameterBox::balloonDismissed);
    connect(m_edit, &DecimalLineEdit::confirmed, this, &DiameterBox::confirmed);
}

void DiameterBox::showPopup()
{
    emit balloonDismissed();
    QComboBox::showPopup();
}

void DiameterBox::keyPressEvent(QKeyEvent *event)
{
    emit balloonDismissed();
    if (isKeypadDecimal(*event)) {
        typeSeparator(*event);
        return;
    }
    if (!filterKeyPress(event))
        QComboBox::keyPressEvent(event);
}

// The keypad's decimal key types the locale's separator, as in desktop
// calculators: a Polish keyboard gives the key a full stop, which the box
// refuses, while the user meant the comma of 0,3.
void DiameterBox::typeSeparator(const QKeyEvent &keypadKey)
{
    QKeyEvent separator(keypadKey.type(), keypadKey.key(), keypadKey.modifiers(), QString(m_edit->decimalSeparator()),
                        keypadKey.isAutoRepeat());
    if (!filterKeyPress(&separator))
        QComboBox::keyPressEvent(&separator);
}

// Returns whether the key was dealt with here and must not reach the box.
bool DiameterBox::filterKeyPress(QKeyEvent *event)
{
    // Tab moves the focus: refusing it would trap the user in the box.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    if (event->matches(QKeySequence::Paste)) {
        m_edit->pasteFrom(QClipboard::Clipboard);
        return true;
    }
    const std::optional<char16_t> character = typedCharacter(*event);
    if (!character)
        return false;
    // Some keyboards send several characters with one key press.
    const bool accepted = event->text().size() > 1
                              ? m_edit->acceptsTyping(event->text(), m_edit->selectedText())
                              : szpulex::input::isKeyAccepted(*character, m_edit->text(), m_edit->selectedText(),
                                                              m_edit->decimalSeparator());
    if (accepted)
        return false;
    m_edit->refuse();
    return true;
}

void DiameterBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The open list takes the keyboard for its own view with an ordinary
    // focus reason, yet the user has not left the box.
    if (!leavesField(*event) || view()->isVisible())
        return;
    tidy();
}

void DiameterBox::tidy()
{
    emit balloonDismissed();
    m_edit->prettify();
}

void DiameterBox::paintEvent(QPaintEvent *event)
{
    QComboBox::paintEvent(event);
    drawInputFrame(this);
}

} // namespace szpulex::app
