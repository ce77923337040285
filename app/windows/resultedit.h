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
// A result computed from inputs that have changed since stays as it is
// until the next click, but shows that it is outdated: its text takes the
// window's disabled text colour, and a screen reader hears it described
// as such.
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

    // Shows a click's result, or none, as current.
    void showResult(const QString &text);
    // Marks the result shown, if any, as outdated.
    void markOutdated();

    // Takes the colours of the window behind the field, which shows
    // through it; again whenever the window's palette changes.
    void followWindow();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void layOutInItsFont();
    void setOutdated(bool outdated);

    bool m_fontPending = false;
    bool m_outdated = false;
};

} // namespace szpulex::app
