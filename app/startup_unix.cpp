// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "app/accessibilitybus.h"
#include "app/look/fontconfiguration.h"
#include "app/session/sessionbus.h"

#include <optional>

namespace szpulex::app {

struct StartUp::Private
{
    // Loads while the application object is made and the single-copy
    // guard waits for the session bus.
    Fonts::ConfigurationLoader fontConfiguration;
    // Asked while the look loads.
    std::optional<AccessibilityBusCheck> accessibilityBus;
};

StartUp::StartUp()
    : d(std::make_unique<Private>())
{
}

StartUp::~StartUp() = default;

void StartUp::windowComing(std::chrono::milliseconds startSoFar)
{
    d->accessibilityBus.emplace(busPatience(startSoFar));
    d->fontConfiguration.wait();
}

void StartUp::windowNeeded()
{
    if (d->accessibilityBus)
        d->accessibilityBus->settle();
}

} // namespace szpulex::app
