// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The version block of a Windows program file: the strings that Explorer
// shows in the file's properties.
namespace szpulex::app::VersionBlock {

// The string `name` ("ProductVersion", "FileDescription", ...) of the
// file's version block, in the block's first language; empty if the file
// has no such string.
QString read(const QString &file, const QString &name);

} // namespace szpulex::app::VersionBlock
