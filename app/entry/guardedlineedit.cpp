// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/guardedlineedit.h"

#include "app/entry/clipboardtext.h"
#include "app/entry/enterkey.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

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

bool GuardedLineEdit::pasteText(const QString &text)
{
    const QString current = this->text();
    const szpulex::input::PasteSite site{current, hasSelectedText() ? selectionStart() : cursorPosition(),
                                         selectionLength()};
    if (!acceptsPaste(text, site)) {
        refusePaste();
        return false;
    }
    insert(text);
    return true;
}

bool GuardedLineEdit::pasteFrom(QClipboard::Mode mode)
{
    if (!clipboardHasText(mode))
        return false;
    return pasteText(QApplication::clipboard()->text(mode));
}

void GuardedLineEdit::refuse()
{
    QApplication::beep();
    emit inputRefused();
}

void GuardedLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteFrom(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (isEnterPress(*event)) {
        // Dealt with here: the window around the field has no use for it.
        event->accept();
        emit confirmed();
    }
}

void GuardedLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteAction(menu)) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
    }
    menu->popup(event->globalPos());
}

void GuardedLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        pasteFrom(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void GuardedLineEdit::dropEvent(QDropEvent *event)
{
    // A drop lands at the mouse and replaces no selection.
    const QString current = text();
    const szpulex::input::PasteSite site{current, cursorPositionAt(event->position().toPoint()), 0};
    if (event->mimeData()->hasText() && !acceptsPaste(event->mimeData()->text(), site)) {
        event->ignore();
        refusePaste();
        return;
    }
    QLineEdit::dropEvent(event);
}

// Text that arrives in one go is handled as keys are: first the balloon
// goes, then the text is filtered.
void GuardedLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty())
        emit balloonDismissed();
    if (!m_beforeComposing && !event->preeditString().isEmpty())
        m_beforeComposing = state();
    const bool composing = !event->preeditString().isEmpty();
    const QString commit = event->commitString();
    if (commit.isEmpty() || acceptsCommit(commit, replacedText(*event))) {
        QLineEdit::inputMethodEvent(event);
    } else {
        // What was being composed goes with the refused text.
        QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&withoutCommit);
        if (m_beforeComposing)
            restore(*m_beforeComposing);
        refuse();
    }
    if (!composing)
        m_beforeComposing.reset();
}

GuardedLineEdit::State GuardedLineEdit::state() const
{
    return {text(), selectionStart(), selectionLength(), cursorPosition()};
}

void GuardedLineEdit::restore(const State &state)
{
    setText(state.text);
    if (state.selectionLength > 0)
        setSelection(state.selectionStart, state.selectionLength);
    else
        setCursorPosition(state.cursor);
}

// The selection, unless the input method names other characters around the
// caret.
QString GuardedLineEdit::replacedText(const QInputMethodEvent &event) const
{
    if (event.replacementLength() > 0)
        return text().mid(cursorPosition() + event.replacementStart(), event.replacementLength());
    return selectedText();
}

} // namespace szpulex::app
