// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Where the running copy is found on Windows.
namespace szpulex::app::SingleCopyPipe {

// The pipe the running copy of the calling user serves in the calling
// desktop session: its name holds the user's security id and the session;
// empty if the user is unknown.
std::wstring name();

} // namespace szpulex::app::SingleCopyPipe
