// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

#include <optional>

namespace szpulex::app {

// A line edit whose text from dead keys, compose sequences and input
// methods passes the field's own rules. Such text arrives as one commit,
// which never passes a key filter; a refused commit leaves the text and the
// selection as they were before the composing began.
class GuardedLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

    // Whether `commit` may replace `replacedText` in the current text.
    virtual bool acceptsCommit(const QString &commit, const QString &replacedText) const = 0;
    virtual void commitRefused() {}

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
