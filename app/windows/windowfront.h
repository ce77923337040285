// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <algorithm>

namespace szpulex::app {

// Shows a top-level window in front, restored if it was minimised. A
// message box that the window has open stays in front of it and takes the
// focus: it holds every key and click meant for the window until it is
// dismissed, and without a window manager nothing else keeps it on top.
inline void bringWindowToFront(QWidget *window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    QWidget *front = window;
    if (QWidget *box = QApplication::activeModalWidget(); box && box != window) {
        box->raise();
        front = box;
    }
    front->activateWindow();
}

// Where a window of `size` goes on a screen whose free area is
// `available`: centred, but with its top-left corner never off the area. A
// window larger than the screen (a small screen, or a large scale factor)
// then shows its top-left part, title bar and all, where the user can reach
// it; without a window manager nothing could move it.
inline QPoint centredOnScreen(const QSize &size, const QRect &available)
{
    return available.topLeft()
           + QPoint(std::max(0, (available.width() - size.width()) / 2),
                    std::max(0, (available.height() - size.height()) / 2));
}

// Where a window whose outer box would be `wanted` goes on a screen whose
// free area is `available`: there, if it fits whole; else moved in as
// little as it takes to show whole, and where it is larger than the area,
// with its top-left corner at the area's, which keeps its title bar where
// the user can reach it.
inline QPoint keptOnScreen(const QRect &wanted, const QRect &available)
{
    return {std::max(available.left(), std::min(wanted.left(), available.right() + 1 - wanted.width())),
            std::max(available.top(), std::min(wanted.top(), available.bottom() + 1 - wanted.height()))};
}

} // namespace szpulex::app
