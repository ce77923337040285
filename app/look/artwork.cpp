// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/artwork.h"

#include "app/look/pixelfile.h"

#include <QImageReader>

namespace szpulex::app {

namespace {

// The densest ratio drawn ahead in every build.
constexpr qreal kDensestDrawnAhead = 2;

QPixmap drawnAhead(const QString &name, QSize size, qreal devicePixelRatio)
{
    const QImage image =
        PixelFile::load(QStringLiteral(":/pictures/%1@%2x.argb").arg(name, QString::number(devicePixelRatio)));
    if (image.isNull() || image.size() != size * devicePixelRatio)
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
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

QPixmap resized(const QString &name, QSize size, qreal devicePixelRatio)
{
    const QPixmap densest = drawnAhead(name, size, kDensestDrawnAhead);
    if (densest.isNull())
        return {};
    QPixmap pixmap = densest.scaled(size * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

} // namespace

QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    if (QPixmap pixmap = drawnAhead(name, size, devicePixelRatio); !pixmap.isNull())
        return pixmap;
    if (QPixmap pixmap = drawnNow(name, size, devicePixelRatio); !pixmap.isNull())
        return pixmap;
    return resized(name, size, devicePixelRatio);
}

} // namespace szpulex::app
