// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace szpulex::app {

// What the start of the program asks of the desktop beside the single
// copy. On Linux: a start without a display says so in one line instead of
// Qt's abort, and the desktop's font configuration, the longest part of the
// start, loads on a thread of its own meanwhile. Windows needs neither.
class StartUp
{
public:
    // Made before the application object.
    StartUp();
    ~StartUp();
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    // The application object has been made: the display answered.
    void applicationMade();
    // Fonts are about to be used.
    void fontsNeeded();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace szpulex::app
