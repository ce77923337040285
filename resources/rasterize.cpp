// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build-time tool: turns a picture into raw premultiplied ARGB pixels that
// the program wraps in an image without decoding anything at start-up.
// An SVG is drawn at WIDTH x HEIGHT times SCALE; a PNG is taken as it is.
//   rasterize INPUT OUTPUT.argb WIDTH HEIGHT SCALE
//
// Output: a header of three native 32-bit words (the magic number, the
// width and the height in pixels), then the rows of pixels.

#include "rawimage.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QImage draw(const QString &input, QSize size, int scale)
{
    if (!input.endsWith(QStringLiteral(".svg")))
        return QImage(input).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QSvgRenderer renderer(input);
    if (!renderer.isValid())
        return {};
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size * scale)));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: rasterize INPUT OUTPUT.argb WIDTH HEIGHT SCALE\n");
        return 2;
    }
    const QSize size(QString::fromLocal8Bit(argv[3]).toInt(), QString::fromLocal8Bit(argv[4]).toInt());
    const int scale = QString::fromLocal8Bit(argv[5]).toInt();
    const QImage image = draw(QString::fromLocal8Bit(argv[1]), size, scale);
    if (image.isNull() || image.size() != size * scale) {
        std::fprintf(stderr, "rasterize: cannot draw %s at %dx%d\n", argv[1], size.width() * scale,
                     size.height() * scale);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    const RawImageHeader header{kRawImageMagic, quint32(image.width()), quint32(image.height())};
    out.write(reinterpret_cast<const char *>(&header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.width() * 4);
    return out.error() == QFile::NoError ? 0 : 1;
}
