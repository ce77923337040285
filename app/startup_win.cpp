// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/startup.h"

// Windows always has a display, its fonts need no loading ahead, and its
// accessibility needs no bus.
namespace szpulex::app {

struct StartUp::Private
{};

QString StartUp::whyNoDisplay(int, char *[])
{
    return {};
}

StartUp::StartUp() = default;
StartUp::~StartUp() = default;
void StartUp::windowComing(std::chrono::milliseconds)
{
}
void StartUp::windowNeeded()
{
}

} // namespace szpulex::app
