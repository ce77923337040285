// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace szpulex::app {

// What the start of the program asks of the desktop beside the single
// copy. On Linux: a start without a display says so in one line instead of
// Qt's abort; the desktop's font configuration, the longest part of the
// start, loads on a thread of its own meanwhile; and an accessibility bus
// that does not answer keeps the window waiting no longer than a session
// bus that does not: the program then runs without Qt's accessibility
// bridge, and says why in one line. Windows needs none of them.
class StartUp
{
public:
    // Why this start can open no window, asked before the application
    // object, which Qt would otherwise end the program in, telling the user
    // to reinstall a program that is fine: no display can be reached of
    // the window systems that Qt tries, as the environment and Qt's own
    // options in `argv` choose them. Empty where one can be, or where Qt
    // was told to use a platform that needs none.
    static QString whyNoDisplay(int argc, char *argv[]);

    // Made before the application object.
    StartUp();
    ~StartUp();
    StartUp(const StartUp &) = delete;
    StartUp &operator=(const StartUp &) = delete;

    // This copy shows the window: the accessibility bus is asked whether
    // it answers while the rest of the start goes on, and the fonts are
    // made ready for the look. `startSoFar` is how long the start has
    // taken so far: on a busy machine it waits longer.
    void windowComing(std::chrono::milliseconds startSoFar);
    // The window is about to be made, and Qt's accessibility bridge with
    // it.
    void windowNeeded();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace szpulex::app
