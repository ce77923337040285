// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

class QWidget;

// The X11 side of a launch that ended in the running copy: the launcher
// waits (with a busy cursor) for a window of this start-up id, and the
// window manager lets a window take the focus when it is activated with
// the time of the click that launched it.
namespace szpulex::app::X11Startup {

// Marks `window` as the one this start-up id launched, ends the launch
// sequence and asks the window manager to activate the window with the
// launch's time. Does nothing outside X11.
void complete(QWidget *window, const QByteArray &startupId);

// The time of the user's action, from an id ending in "_TIME<number>";
// 0 when the id has none.
quint32 launchTime(const QByteArray &startupId);

// "remove: ID=<id>", quoted as the start-up notification protocol asks.
QByteArray removeMessage(const QByteArray &startupId);

} // namespace szpulex::app::X11Startup
