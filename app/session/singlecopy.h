// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <memory>

class QWidget;

namespace szpulex::app {

// One running copy of the program per user and desktop session. A later
// start hands itself over to the running copy, whose window comes to the
// front, and ends; another user's copy can neither hold a start back nor
// be called by it. Where no guard can be had, or the running copy does
// not answer in time, the program runs alone and says why on standard
// error. On Linux the guard is a name on the session bus, on Windows a
// pipe that only the user may open.
class SingleCopy
{
public:
    // Shows a window in front, restored if it was minimised.
    using BringToFront = void (*)(QWidget *window);

    enum class Role {
        Primary,   // this copy runs the window and answers later ones
        Secondary, // another copy runs and has been told; this one ends
        Alone,     // no guard could be had; run without one
    };

    // Made before the application object: it keeps what the launcher
    // handed this start for the running copy.
    SingleCopy();
    ~SingleCopy();
    SingleCopy(const SingleCopy &) = delete;
    SingleCopy &operator=(const SingleCopy &) = delete;

    // Claims the place of the running copy, or hands this start over to
    // the copy that has it. `startSoFar` is how long the start has taken
    // so far: on a busy machine the guard waits longer.
    Role claim(std::chrono::milliseconds startSoFar);

    // From now on a later start brings `window` to the front with
    // `bringToFront`, having handed the window system what the start's
    // launcher gave it to let the window take the focus.
    void serve(QWidget *window, BringToFront bringToFront);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace szpulex::app
