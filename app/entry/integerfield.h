// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/entry/guardedlineedit.h"

class QLabel;

namespace szpulex::app {

// An integer field: digits only, up to its length, with its caption in a
// label just above it; leading zeros go when the focus leaves it. Any
// other character typed is refused aloud, with a beep and the
// invalid-input balloon, as in the diameter boxes: dropped without a word,
// the comma of 8,5 left 85 in the field, a different number. A paste goes
// in whole or not at all, for the same reason: a validator would keep the
// digits of 0,3 and the length limit would cut the rest.
class IntegerField : public GuardedLineEdit
{
    Q_OBJECT

public:
    IntegerField(const QString &text, int maxLength, QWidget *parent = nullptr);

    // Places the caption `gap` pixels above the field; call after the
    // field has its geometry.
    QLabel *attachLabel(const QString &caption, int gap, int height);

    // Removes leading zeros, as leaving the field does.
    void tidy();

signals:
    // A paste was refused, with a beep and no balloon: the balloon belongs
    // to the diameter boxes.
    void pasteRefused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool acceptsCommit(const QString &commit, const QString &replacedText) const override;
    bool acceptsPaste(const QString &text, szpulex::input::PasteSite site) const override;
    void refusePaste() override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace szpulex::app
