// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <chrono>

// What the start says on standard error when it goes on without a part
// that the desktop could not give it in time, as in "szpulex: running
// without the single-copy guard: the session bus at unix:path=/run/user/
// 1000/bus did not answer within 1 s", or why it cannot start at all.
namespace szpulex::app::StartNotice {

// "szpulex: NOTICE", on one line.
void say(const QString &notice);

// "szpulex: running without WHAT: REASON", on one line.
void runningWithout(const char *what, const QString &reason);

// A wait as the reasons give it: "1 s", "2.5 s".
QString inSeconds(std::chrono::milliseconds time);

} // namespace szpulex::app::StartNotice
