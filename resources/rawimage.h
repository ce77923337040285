// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// Pictures drawn at build time and embedded as raw premultiplied ARGB32
// pixels, in the byte order of the machine that built them (which runs
// them: the magic number tells a mismatch).
struct RawImageHeader
{
    quint32 magic;
    quint32 width;
    quint32 height;
};

inline constexpr quint32 kRawImageMagic = 0x53'5A'52'31; // "SZR1"
