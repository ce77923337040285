// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <thread>

namespace szpulex::app::Fonts {

// Loads the desktop's font configuration, the longest part of the start,
// on a thread of its own while the start goes on. It needs nothing of
// Qt's, so it can start before the application object is made; Qt then
// finds it loaded. The loader waits for its thread when it goes.
class ConfigurationLoader
{
public:
    ConfigurationLoader();
    ~ConfigurationLoader();
    ConfigurationLoader(const ConfigurationLoader &) = delete;
    ConfigurationLoader &operator=(const ConfigurationLoader &) = delete;

    // Waits until the configuration is loaded. Qt would otherwise load a
    // second one of its own meanwhile.
    void wait();

private:
    std::thread m_thread;
};

} // namespace szpulex::app::Fonts
