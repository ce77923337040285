// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFocusEvent>

namespace szpulex::app {

// Whether losing the focus means the user left a field: opening a menu or
// a list, or switching to another program, is no leaving.
inline bool leavesField(const QFocusEvent &event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

} // namespace szpulex::app
