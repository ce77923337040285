// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/entry/guardedlineedit.h"

class QLabel;

namespace szpulex::app {

// An integer field: digits only, up to its length, with its caption in a
// label just above it; leading zeros go when the focus leaves it.
class IntegerField : public GuardedLineEdit
{
    Q_OBJECT

public:
    IntegerField(const QString &text, int maxLength, QWidget *parent = nullptr);

    // Places the caption `gap` pixels above the field; call after the
    // field has its geometry.
    QLabel *attachLabel(const QString &caption, int gap, int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool acceptsCommit(const QString &commit, const QString &replacedText) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void removeLeadingZeros();
};

} // namespace szpulex::app
