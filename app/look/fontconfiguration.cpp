// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fontconfiguration.h"

#include <fontconfig/fontconfig.h>

namespace szpulex::app::Fonts {

ConfigurationLoader::ConfigurationLoader()
    : m_thread([] { FcInit(); })
{
}

ConfigurationLoader::~ConfigurationLoader()
{
    // Destroying a std::thread that is still joinable would end the program.
    wait();
}

void ConfigurationLoader::wait()
{
    // After one join the thread is no longer joinable, so a second call returns at once.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace szpulex::app::Fonts
