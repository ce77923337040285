// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/singlecopy.h"

#include "app/session/launchtoken.h"
#include "app/session/sessionbus.h"
#include "app/session/singleinstance.h"

#include <QWidget>

namespace szpulex::app {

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

void SingleCopy::serve(QWidget *window)
{
    QObject::connect(d->guard.get(), &SingleInstanceGuard::activationRequested, window,
                     [window](const LaunchToken &token) { activateWith(window, token); });
}

} // namespace szpulex::app
