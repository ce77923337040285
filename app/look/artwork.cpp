// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/artwork.h"

#include "app/look/pixelfile.h"

#include <QImageReader>

namespace szpulex::app {

namespace {

QPixmap drawnAhead(const QString &name, QSize size, qreal devicePixelRatio)
{
    for (const int scale : {1, 2}) {
        if (!qFuzzyCompare(devicePixelRatio, qreal(scale)))
            continue;
        const QImage image = PixelFile::load(QStringLiteral(":/pictures/%1@%2x.argb").arg(name).arg(scale));
        if (image.size() != size * scale)
            return {};
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    return {};
}

// Qt's SVG image plugin draws the picture at the size asked for. Going
// through the plugin keeps the SVG library out of the program's start-up:
// it is loaded only on screens that need it.
QPixmap drawnNow(const QString &name, QSize size, qreal devicePixelRatio)
{
    QImageReader reader(QStringLiteral(":/pictures/%1.svg").arg(name));
    reader.setScaledSize(size * devicePixelRatio);
    QPixmap pixmap = QPixmap::fromImage(reader.read());
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap = drawnAhead(name, size, devicePixelRatio);
    return pixmap.isNull() ? drawnNow(name, size, devicePixelRatio) : pixmap;
}

} // namespace szpulex::app
