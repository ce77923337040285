// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/pixelfile.h"

#include <QResource>

#include <cstring>

namespace szpulex::app::PixelFile {
namespace {

constexpr char kMagic[4] = {'S', 'Z', 'P', 'X'};
constexpr quint32 kByteOrderMark = 0x01020304;
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

struct Header
{
    char magic[4];
    quint32 width;
    quint32 height;
    quint32 byteOrderMark;
};
// The struct is copied to and from the file as raw bytes, so it must hold no padding.
static_assert(sizeof(Header) == 16);

} // namespace

QByteArray encode(const QImage &image)
{
    const QImage pixels = image.convertToFormat(kFormat);
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = quint32(pixels.width());
    header.height = quint32(pixels.height());
    // Written in the machine's own byte order. Read on a machine of the other order it comes out
    // as 0x04030201, and load() refuses the file.
    header.byteOrderMark = kByteOrderMark;

    QByteArray file(reinterpret_cast<const char *>(&header), sizeof header);
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int row = 0; row < pixels.height(); ++row)
        file.append(reinterpret_cast<const char *>(pixels.constScanLine(row)), rowBytes);
    return file;
}

QImage load(const QString &resourcePath)
{
    const QResource resource(resourcePath);
    // The pixels are used where they lie, so a compressed resource will not do.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < qint64(sizeof(Header)))
        return {};
    Header header;
    std::memcpy(&header, resource.data(), sizeof header);
    // The size must match exactly: a 20 by 20 picture takes 16 + 20 * 20 * 4 = 1616 bytes. The
    // limit of 0x4000 per side keeps the row length well within an int.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.byteOrderMark != kByteOrderMark
        || header.width == 0 || header.height == 0 || header.width > 0x4000 || header.height > 0x4000
        || resource.size() != qint64(sizeof header) + qint64(header.width) * header.height * 4)
        return {};

    const uchar *pixels = resource.data() + sizeof header;
    // This wraps the resource's bytes without copying them, so the resource must stay registered
    // as long as the image uses them.
    const QImage image(pixels, int(header.width), int(header.height), int(header.width) * 4, kFormat);
    // QImage reads whole pixels: where the program's data leaves them
    // unaligned, they are copied once.
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return image.copy();
    return image;
}

} // namespace szpulex::app::PixelFile
