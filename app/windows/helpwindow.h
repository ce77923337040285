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

    // Where the window belongs: its left edge halfway across the main
    // window's outer width, its top level with the main window's.
    static QPoint positionBeside(const QRect &mainFrame);
    // Where a window whose outer size is `frameSize` opens: beside the
    // main window if it shows whole there on the screen's free area
    // `available`, else as near to it as it does; on a screen too small
    // for it, with its top-left corner on the screen.
    static QPoint openingPosition(const QRect &mainFrame, const QSize &frameSize, const QRect &available);

    // The manual as it is kept: short lines, paragraphs apart by an empty
    // line.
    static QString storedManual();
    // The manual as the window shows it: each paragraph one line.
    static QString manualText();
};

} // namespace szpulex::app
