// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace szpulex::app {

// A field a result is written to: read-only, borderless, in the colours of
// the window behind it and skipped by Tab, yet a click lets the user select
// and copy the result.
//
// Screen readers meet it as read-only text. Qt presents every line edit as
// editable, read-only or not, and offers to edit its text, so a screen
// reader announced the results as fields to type in.
class ResultEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ResultEdit(QWidget *parent = nullptr);

    // Where the character at `offset` is drawn, in the field's coordinates.
    QRect characterRect(int offset) const;
};

} // namespace szpulex::app
