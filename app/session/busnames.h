// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the running copy is found on the session bus: the name it owns,
// which is the program's id (as in its metainfo), and the object serving
// org.freedesktop.Application at the path made from that id, as desktops
// expect. Launchers and scripts call them, so neither ever changes.
namespace szpulex::app::BusNames {

inline const QString kService = QStringLiteral("pl.wobland.szpulex");
inline const QString kObjectPath = QStringLiteral("/pl/wobland/szpulex");

} // namespace szpulex::app::BusNames
