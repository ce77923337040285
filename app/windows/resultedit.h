// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

namespace szpulex::app {

// A field a result is written to: read-only, borderless, in the colours of
// the window behind it and skipped by Tab, yet a click lets the user select
// and copy the result. Its context menu adds the field's own commands to
// the standard ones.
//
// Screen readers meet it as read-only text. Qt presents every line edit as
// editable, read-only or not, and offers to edit its text, so a screen
// reader announced the results as fields to type in.
//
// Until its first result an empty field draws nothing and lays nothing out
// in its font. The result fonts are used nowhere else, and loading each one
// costs a font match of its own, so they no longer hold back the window's
// first picture.
class ResultEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ResultEdit(QWidget *parent = nullptr);

    // Where the character at `offset` is drawn, in the field's coordinates.
    QRect characterRect(int offset) const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void layOutInItsFont();

    bool m_fontPending = false;
};

} // namespace szpulex::app
