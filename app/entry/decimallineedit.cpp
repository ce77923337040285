// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/decimallineedit.h"

#include "app/entry/clipboardtext.h"
#include "input/rules.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace szpulex::app {

namespace {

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

DecimalLineEdit::DecimalLineEdit(QChar decimalSeparator, QWidget *parent)
    : GuardedLineEdit(parent)
    , m_ds(decimalSeparator)
{
    setMaxLength(kMaxLength);
    connect(this, &QLineEdit::textChanged, this, &DecimalLineEdit::restoreLengthLimit);
}

bool DecimalLineEdit::acceptsTyping(const QString &text, const QString &replacedText) const
{
    return szpulex::input::isTypingAccepted(text, this->text(), replacedText, m_ds);
}

bool DecimalLineEdit::acceptsPaste(const QString &text, const QString &selectedText) const
{
    return szpulex::input::isPasteAccepted(text, this->text(), selectedText, m_ds);
}

bool DecimalLineEdit::pasteFrom(QClipboard::Mode mode)
{
    if (!clipboardHasText(mode))
        return false;
    return pasteText(QApplication::clipboard()->text(mode));
}

bool DecimalLineEdit::pasteText(const QString &text)
{
    if (!acceptsPaste(text, selectedText())) {
        emit inputRefused();
        return false;
    }
    // The edit cuts the insertion at its maximum length.
    insert(text);
    return true;
}

void DecimalLineEdit::refuse()
{
    QApplication::beep();
    emit inputRefused();
}

void DecimalLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteAction(menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void DecimalLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void DecimalLineEdit::dropEvent(QDropEvent *event)
{
    // A drop lands at the mouse and replaces no selection.
    if (event->mimeData()->hasText() && !acceptsPaste(event->mimeData()->text(), QString())) {
        event->ignore();
        emit inputRefused();
        return;
    }
    QLineEdit::dropEvent(event);
}

// Text that arrives in one go is handled as keys are: first the balloon
// goes, then the text is filtered.
void DecimalLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        emit balloonDismissed();
    GuardedLineEdit::inputMethodEvent(event);
}

bool DecimalLineEdit::acceptsCommit(const QString &commit, const QString &replacedText) const
{
    return acceptsTyping(commit, replacedText);
}

void DecimalLineEdit::prettify()
{
    const QString tidy = szpulex::input::prettifyDecimalText(text(), m_ds);
    if (tidy == text())
        return;
    // The zero put before a leading separator may make the text one
    // character longer than typing allows (",2555" becomes "0,2555");
    // cutting it would change the number, so the limit makes room until
    // the text is short enough again.
    setMaxLength(std::max<int>(kMaxLength, int(tidy.size())));
    setText(tidy);
}

void DecimalLineEdit::restoreLengthLimit(const QString &text)
{
    if (maxLength() != kMaxLength && text.size() <= kMaxLength)
        setMaxLength(kMaxLength);
}

} // namespace szpulex::app
