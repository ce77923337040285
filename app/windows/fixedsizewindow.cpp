// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/fixedsizewindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace szpulex::app {

namespace {

constexpr Qt::WindowStates kEnlargedStates = Qt::WindowMaximized | Qt::WindowFullScreen;

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace

void FixedSizeWindow::keep(QWidget *window)
{
    // Windows' frame for a window of fixed size. Without it Qt gives the
    // window a sizing frame and only refuses the sizes Windows asks about;
    // under Wine the X window manager resizes and maximises it unasked.
    // Other platforms ignore the flag.
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    new FixedSizeWindow(window);
}

FixedSizeWindow::FixedSizeWindow(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool FixedSizeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show)
            watchPlatformWindow();
        else if (event->type() == QEvent::WindowStateChange)
            restoreWhenEnlarged();
    }
    return QObject::eventFilter(watched, event);
}

// The maximise request leaves at once, and the compositor's answer comes
// before the window hears of its new state: the bounds must be lifted as
// the request is made.
void FixedSizeWindow::watchPlatformWindow()
{
    QWindow *platformWindow = m_window->windowHandle();
    if (m_watchingPlatformWindow || !platformWindow || !onWayland())
        return;
    m_watchingPlatformWindow = true;
    connect(platformWindow, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMaximized)
            allowConfiguredSize();
    });
}

void FixedSizeWindow::allowConfiguredSize()
{
    QWindow *platformWindow = m_window->windowHandle();
    if (m_boundsLifted)
        return;
    m_minimumSize = platformWindow->minimumSize();
    m_maximumSize = platformWindow->maximumSize();
    m_boundsLifted = true;
    platformWindow->setMinimumSize(QSize(0, 0));
    platformWindow->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void FixedSizeWindow::restoreWhenEnlarged()
{
    if (m_window->windowState() & kEnlargedStates) {
        // Asked from the event loop: the state change is still being
        // delivered.
        QTimer::singleShot(0, m_window,
                           [window = m_window] { window->setWindowState(window->windowState() & ~kEnlargedStates); });
        return;
    }
    if (m_boundsLifted) {
        m_boundsLifted = false;
        QWindow *platformWindow = m_window->windowHandle();
        platformWindow->setMinimumSize(m_minimumSize);
        platformWindow->setMaximumSize(m_maximumSize);
    }
}

} // namespace szpulex::app
