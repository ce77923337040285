// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/singlecopy.h"

#include "app/session/launchtoken.h"
#include "app/session/sessionbus.h"
#include "app/session/singleinstance.h"
#include "app/session/x11startup.h"

#include <QGuiApplication>
#include <QWidget>

namespace szpulex::app {

namespace {

bool onPlatform(const char *name)
{
    return QGuiApplication::platformName() == QLatin1String(name);
}

// Hands the token to the window system around bringing the window to the
// front, which lets a window that the user asked for take the focus from
// another program.
void activateWith(QWidget *window, const LaunchToken &token, SingleCopy::BringToFront bringToFront)
{
    // Qt's Wayland plugin activates a window with the token it finds in
    // the environment, and takes it out when the compositor supports
    // activation; one it left behind is spent all the same.
    const bool wayland = onPlatform("wayland") && !token.activationToken.isEmpty();
    if (wayland)
        qputenv("XDG_ACTIVATION_TOKEN", token.activationToken.toUtf8());
    bringToFront(window);
    if (wayland)
        qunsetenv("XDG_ACTIVATION_TOKEN");
    if (onPlatform("xcb") && !token.startupId.isEmpty())
        X11Startup::complete(window, token.startupId.toLatin1());
}

} // namespace

struct SingleCopy::Private
{
    // Read before the application object exists: Qt takes the start-up id
    // out of the environment as it connects to the X server.
    LaunchToken launchToken = LaunchToken::fromEnvironment();
    std::unique_ptr<SingleInstanceGuard> guard;
};

SingleCopy::SingleCopy()
    : d(std::make_unique<Private>())
{
}

SingleCopy::~SingleCopy() = default;

SingleCopy::Role SingleCopy::claim(std::chrono::milliseconds startSoFar)
{
    d->guard = std::make_unique<SingleInstanceGuard>();
    return d->guard->claim(d->launchToken, busPatience(startSoFar));
}

void SingleCopy::serve(QWidget *window, BringToFront bringToFront)
{
    QObject::connect(d->guard.get(), &SingleInstanceGuard::activationRequested, window,
                     [window, bringToFront](const LaunchToken &token) { activateWith(window, token, bringToFront); });
}

} // namespace szpulex::app
