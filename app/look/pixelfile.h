// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Pictures kept as the pixels the screen takes, so that showing one costs
// no decoding at all: a 16-byte header (the letters "SZPX", the width and
// the height, and the number 0x01020304, all three as 32-bit numbers in
// the byte order of the machine that wrote them), then the rows of
// premultiplied ARGB32 pixels, four bytes each, in that byte order too.
// The build writes them from the PNG pictures of resources/ and embeds
// them uncompressed, so a picture is read where it lies in the program.
namespace szpulex::app::PixelFile {

QByteArray encode(const QImage &image);

// The picture of an embedded pixel file, using the embedded bytes
// without a copy; a null image if `resourcePath` holds no pixel file
// written by a machine of this byte order.
QImage load(const QString &resourcePath);

} // namespace szpulex::app::PixelFile
