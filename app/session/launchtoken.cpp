// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/launchtoken.h"

#include "app/session/windowfront.h"
#include "app/session/x11startup.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>

namespace szpulex::app {

namespace {

const QString kActivationTokenKey = QStringLiteral("activation-token");
const QString kStartupIdKey = QStringLiteral("desktop-startup-id");

QString sane(const QString &token)
{
    const bool printable =
        std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
    return printable && token.size() <= LaunchToken::kMaxLength ? token : QString();
}

bool onPlatform(const char *name)
{
    return QGuiApplication::platformName() == QLatin1String(name);
}

} // namespace

LaunchToken LaunchToken::fromEnvironment()
{
    return {sane(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")), sane(qEnvironmentVariable("DESKTOP_STARTUP_ID"))};
}

QVariantMap LaunchToken::toPlatformData() const
{
    QVariantMap data;
    if (!activationToken.isEmpty())
        data.insert(kActivationTokenKey, activationToken);
    if (!startupId.isEmpty())
        data.insert(kStartupIdKey, startupId);
    return data;
}

LaunchToken LaunchToken::fromPlatformData(const QVariantMap &platformData)
{
    return {sane(platformData.value(kActivationTokenKey).toString()),
            sane(platformData.value(kStartupIdKey).toString())};
}

void activateWith(QWidget *window, const LaunchToken &token)
{
    // Qt's Wayland plugin activates a window with the token it finds in
    // the environment, and takes it out when the compositor supports
    // activation; one it left behind is spent all the same.
    const bool wayland = onPlatform("wayland") && !token.activationToken.isEmpty();
    if (wayland)
        qputenv("XDG_ACTIVATION_TOKEN", token.activationToken.toUtf8());
    bringWindowToFront(window);
    if (wayland)
        qunsetenv("XDG_ACTIVATION_TOKEN");
    if (onPlatform("xcb") && !token.startupId.isEmpty())
        X11Startup::complete(window, token.startupId.toLatin1());
}

} // namespace szpulex::app
