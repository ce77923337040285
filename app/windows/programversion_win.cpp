// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/programversion.h"

#include "app/windows/versionblock.h"

#include <QCoreApplication>

namespace szpulex::app {

// Reads the version anew on each call from the running executable's file, and gives an empty
// string when it holds none.
QString programVersion()
{
    return VersionBlock::read(QCoreApplication::applicationFilePath(), QStringLiteral("ProductVersion"));
}

} // namespace szpulex::app
