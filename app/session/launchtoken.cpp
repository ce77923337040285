// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/launchtoken.h"

#include <algorithm>

namespace szpulex::app {

namespace {

const QString kActivationTokenKey = QStringLiteral("activation-token");
const QString kStartupIdKey = QStringLiteral("desktop-startup-id");

// Returns the token whole or empty, never shortened: a space, a control character or anything
// beyond ASCII drops it, and so does a 257th character. An empty token stays empty, which means
// none was given.
QString sane(const QString &token)
{
    const bool printable =
        std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7f; });
    return printable && token.size() <= LaunchToken::kMaxLength ? token : QString();
}

} // namespace

LaunchToken LaunchToken::fromEnvironment()
{
    return {sane(qEnvironmentVariable("XDG_ACTIVATION_TOKEN")), sane(qEnvironmentVariable("DESKTOP_STARTUP_ID"))};
}

QVariantMap LaunchToken::toPlatformData() const
{
    QVariantMap data;
    // An empty token leaves its key out; fromPlatformData() reads the absent key as an empty
    // string again.
    if (!activationToken.isEmpty())
        data.insert(kActivationTokenKey, activationToken);
    if (!startupId.isEmpty())
        data.insert(kStartupIdKey, startupId);
    return data;
}

LaunchToken LaunchToken::fromPlatformData(const QVariantMap &platformData)
{
    // Values from the map pass the same filter as those from the environment.
    return {sane(platformData.value(kActivationTokenKey).toString()),
            sane(platformData.value(kStartupIdKey).toString())};
}

} // namespace szpulex::app
