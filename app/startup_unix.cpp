// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

#include "app/look/fontconfiguration.h"
#include "app/session/nodisplay.h"

namespace szpulex::app {

struct StartUp::Private
{
    // Loads while the application object is made and the single-copy
    // guard waits for the session bus.
    Fonts::ConfigurationLoader fontConfiguration;
};

StartUp::StartUp()
{
    NoDisplay::watch();
    d = std::make_unique<Private>();
}

StartUp::~StartUp() = default;

void StartUp::applicationMade()
{
    NoDisplay::opened();
}

void StartUp::fontsNeeded()
{
    d->fontConfiguration.wait();
}

} // namespace szpulex::app
