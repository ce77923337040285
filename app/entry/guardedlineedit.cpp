// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/guardedlineedit.h"

#include <QInputMethodEvent>

namespace szpulex::app {

void GuardedLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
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
        commitRefused();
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
