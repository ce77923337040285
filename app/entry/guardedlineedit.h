// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "input/rules.h"

#include <QClipboard>
#include <QLineEdit>

#include <optional>

namespace szpulex::app {

// A line edit whose text from dead keys, compose sequences and input
// methods, and from every way of pasting (the paste keys, the context menu,
// the middle button, a drop), passes the field's own rules. Such text
// arrives in one go, which never passes a key filter. A refused commit
// leaves the text and the selection as they were before the composing
// began, beeps and asks for the invalid-input balloon, as a refused key
// does; a refused paste changes nothing.
class GuardedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Inserts `text` as one paste would, over the selection or at the
    // caret, if the field's paste rule lets it in.
    bool pasteText(const QString &text);
    // A clipboard without text has nothing to paste, which is no refusal.
    bool pasteFrom(QClipboard::Mode mode);

    // A key or a commit was refused: beeps and asks for the balloon.
    void refuse();

signals:
    // Return or the keypad's Enter was pressed in the field, after the
    // field had the key: the user wants the text used.
    void confirmed();
    // Something typed or pasted was refused: the balloon should point at
    // the field.
    void inputRefused();
    // Text arrived from an input method: a showing balloon should go.
    void balloonDismissed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

    // Whether `commit` may replace `replacedText` in the current text.
    virtual bool acceptsCommit(const QString &commit, const QString &replacedText) const = 0;
    // Whether `text` may go in at `site` of the current text.
    virtual bool acceptsPaste(const QString &text, szpulex::input::PasteSite site) const = 0;
    virtual void refusePaste() = 0;

private:
    struct State
    {
        QString text;
        int selectionStart;
        int selectionLength;
        int cursor;
    };

    State state() const;
    void restore(const State &state);
    QString replacedText(const QInputMethodEvent &event) const;

    // Composing over a selection deletes it at once.
    std::optional<State> m_beforeComposing;
};

} // namespace szpulex::app
