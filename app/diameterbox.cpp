// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "diameterbox.h"

#include "clipboardtext.h"
#include "guardedlineedit.h"
#include "input/rules.h"
#include "windowfocus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <optional>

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

// The paste entry of an edit's standard context menu. Qt 6.4 gives the
// entries no object names, so there it is known by its caption, which the
// same translation context provides.
QAction *pasteAction(const QMenu *menu)
{
    if (auto *named = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        return named;
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->text().section(u'\t', 0, 0) == caption)
            return action;
    }
    return nullptr;
}

} // namespace

// The edit part of a diameter box. Mouse and drag-and-drop reach it
// directly, not through the combo box, so their pastes are caught here.
class DecimalLineEdit : public GuardedLineEdit
{
public:
    explicit DecimalLineEdit(DiameterBox *box)
        : GuardedLineEdit(box)
        , m_box(box)
    {
    }

protected:
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QMenu *menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *paste = pasteAction(menu)) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, m_box, [box = m_box] { box->pasteFrom(QClipboard::Clipboard); });
        }
        menu->popup(event->globalPos());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            m_box->pasteFrom(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void dropEvent(QDropEvent *event) override
    {
        // A drop lands at the mouse and replaces no selection.
        if (event->mimeData()->hasText() && !m_box->acceptsPaste(event->mimeData()->text(), QString())) {
            event->ignore();
            emit m_box->inputRefused();
            return;
        }
        QLineEdit::dropEvent(event);
    }

    // Text that arrives in one go is handled as keys are: first the balloon
    // goes, then the text is filtered.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        if (!event->commitString().isEmpty())
            emit m_box->balloonDismissed();
        GuardedLineEdit::inputMethodEvent(event);
    }

    bool acceptsCommit(const QString &commit, const QString &replacedText) const override
    {
        return m_box->acceptsTyping(commit, replacedText);
    }

    void commitRefused() override { m_box->refuse(); }

private:
    DiameterBox *m_box;
};

DiameterBox::DiameterBox(QChar decimalSeparator, QWidget *parent)
    : QComboBox(parent)
    , m_ds(decimalSeparator)
{
    // Setting the edit makes the box editable, without first creating a
    // plain edit only to replace it.
    setLineEdit(new DecimalLineEdit(this));
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(kMaxLength);
    connect(lineEdit(), &QLineEdit::textChanged, this, &DiameterBox::restoreLengthLimit);
}

void DiameterBox::showPopup()
{
    emit balloonDismissed();
    QComboBox::showPopup();
}

void DiameterBox::keyPressEvent(QKeyEvent *event)
{
    emit balloonDismissed();
    if (!filterKeyPress(event))
        QComboBox::keyPressEvent(event);
}

// Returns whether the key was dealt with here and must not reach the box.
bool DiameterBox::filterKeyPress(QKeyEvent *event)
{
    // Tab moves the focus: refusing it would trap the user in the box.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        return true;
    }
    const std::optional<char16_t> character = typedCharacter(*event);
    if (!character)
        return false;
    // Some keyboards send several characters with one key press.
    const bool accepted = event->text().size() > 1
                              ? acceptsTyping(event->text(), lineEdit()->selectedText())
                              : szpulex::input::isKeyAccepted(*character, lineEdit()->text(),
                                                              lineEdit()->selectedText(), m_ds);
    if (accepted)
        return false;
    refuse();
    return true;
}

void DiameterBox::refuse()
{
    QApplication::beep();
    emit inputRefused();
}

bool DiameterBox::acceptsTyping(const QString &text, const QString &replacedText) const
{
    return szpulex::input::isTypingAccepted(text, lineEdit()->text(), replacedText, m_ds);
}

bool DiameterBox::acceptsPaste(const QString &text, const QString &selectedText) const
{
    return szpulex::input::isPasteAccepted(text, lineEdit()->text(), selectedText, m_ds);
}

bool DiameterBox::pasteFrom(QClipboard::Mode mode)
{
    if (!clipboardHasText(mode))
        return false;
    return pasteText(QApplication::clipboard()->text(mode));
}

bool DiameterBox::pasteText(const QString &text)
{
    if (!acceptsPaste(text, lineEdit()->selectedText())) {
        emit inputRefused();
        return false;
    }
    // The edit cuts the insertion at its maximum length.
    lineEdit()->insert(text);
    return true;
}

void DiameterBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // The open list takes the keyboard for its own view with an ordinary
    // focus reason, yet the user has not left the box.
    if (!leavesField(*event) || view()->isVisible())
        return;
    emit balloonDismissed();
    prettify();
}

void DiameterBox::prettify()
{
    const QString tidy = szpulex::input::prettifyDecimalText(lineEdit()->text(), m_ds);
    if (tidy == lineEdit()->text())
        return;
    // The zero put before a leading separator may make the text one
    // character longer than typing allows (",2555" becomes "0,2555");
    // cutting it would change the number, so the limit makes room until
    // the text is short enough again.
    lineEdit()->setMaxLength(std::max<int>(kMaxLength, int(tidy.size())));
    lineEdit()->setText(tidy);
}

void DiameterBox::restoreLengthLimit(const QString &text)
{
    if (lineEdit()->maxLength() != kMaxLength && text.size() <= kMaxLength)
        lineEdit()->setMaxLength(kMaxLength);
}
