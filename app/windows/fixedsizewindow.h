// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace szpulex::app {

// Keeps a top-level window of fixed size at its size when something asks
// it to fill the screen: a maximise button drawn by the toolkit (Qt's own
// title bar on Wayland offers one on every window), a window manager's
// shortcut or a title-bar double-click. The window goes back to its size
// and keeps whatever it shows.
//
// On Wayland a window that the compositor has told it is maximised must
// take the size it was given, or the compositor ends the connection, and
// the program with it. So there the window briefly takes that size and
// then asks to be restored; elsewhere it only asks to be restored.
class FixedSizeWindow : public QObject
{
    Q_OBJECT

public:
    // Watches `window`, which must be a top-level widget that sets its own
    // fixed size; the watcher lives as long as the window.
    static void keep(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FixedSizeWindow(QWidget *window);
    void watchPlatformWindow();
    void allowConfiguredSize();
    void restoreWhenEnlarged();

    QWidget *m_window;
    bool m_watchingPlatformWindow = false;
    // The platform window's own bounds while a maximised state is obeyed.
    QSize m_minimumSize;
    QSize m_maximumSize;
    bool m_boundsLifted = false;
};

} // namespace szpulex::app
