// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace szpulex::app {

// The user manual: a small non-modal window, one at most, destroyed when
// closed.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Where the window opens: its left edge halfway across the main
    // window's outer width, its top level with the main window's.
    static QPoint positionBeside(const QRect &mainFrame);

    // The manual as it is kept: short lines, paragraphs apart by an empty
    // line.
    static QString storedManual();
    // The manual as the window shows it: each paragraph one line.
    static QString manualText();
};

} // namespace szpulex::app
