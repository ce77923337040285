// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/programversion.h"

#include "app/windows/version.h"

namespace szpulex::app {

QString programVersion()
{
    return QStringLiteral(SZPULEX_VERSION);
}

} // namespace szpulex::app
