// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/entry/guardedlineedit.h"

namespace szpulex::app {

// The edit part of a diameter box, which keeps it a decimal number with at
// most one separator. Typing, input-method commits and every way of pasting
// (keys, the context menu, the middle button, a drop) pass the entry rules;
// the mouse and drag-and-drop reach the edit directly, not through the
// combo box, so the edit is where pastes are judged.
class DecimalLineEdit : public GuardedLineEdit
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 5;

    explicit DecimalLineEdit(QChar decimalSeparator, QWidget *parent = nullptr);

    QChar decimalSeparator() const { return m_ds; }

    // Whether typing `text` over `replacedText` keeps a decimal number.
    bool acceptsTyping(const QString &text, const QString &replacedText) const;

    // Tidies the text as the focus leaves the box.
    void prettify();

protected:
    bool acceptsCommit(const QString &commit, const QString &replacedText) const override;
    bool acceptsPaste(const QString &text, szpulex::input::PasteSite site) const override;
    // A refused paste gets the balloon without a beep.
    void refusePaste() override { emit inputRefused(); }

private:
    void restoreLengthLimit(const QString &text);

    const QChar m_ds;
};

} // namespace szpulex::app
