// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariantMap>

namespace szpulex::app {

// What a launcher gives a program it starts so that the program's window
// may take the focus from whatever the user was doing: an activation
// token on Wayland, a start-up id on X11. A second copy passes its own to
// the running copy, which comes to the front with it.
struct LaunchToken
{
    QString activationToken; // XDG_ACTIVATION_TOKEN
    QString startupId;       // DESKTOP_STARTUP_ID

    // Tokens are short printable strings; anything else did not come from
    // a launcher and is dropped.
    static constexpr qsizetype kMaxLength = 256;

    // Read before the application object exists: Qt takes the start-up
    // id out of the environment as it connects to the X server.
    static LaunchToken fromEnvironment();

    // The platform data of org.freedesktop.Application's methods, under
    // the keys that GApplication and KDE's KDBusService use.
    QVariantMap toPlatformData() const;
    static LaunchToken fromPlatformData(const QVariantMap &platformData);

    bool operator==(const LaunchToken &) const = default;
};

} // namespace szpulex::app
