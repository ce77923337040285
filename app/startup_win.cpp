// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

// Windows always has a display, and its fonts need no loading ahead.
namespace szpulex::app {

struct StartUp::Private
{};

StartUp::StartUp() = default;
StartUp::~StartUp() = default;
void StartUp::applicationMade()
{
}
void StartUp::fontsNeeded()
{
}

} // namespace szpulex::app
