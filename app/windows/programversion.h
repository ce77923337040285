// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace szpulex::app {

// The program's version as the window shows it, "1.0.0". On Windows it is
// the product version of the program file's own version block, the one
// Explorer shows; elsewhere the version the program was built as.
QString programVersion();

} // namespace szpulex::app
