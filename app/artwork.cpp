/*
 * Looks first for pixels stored at the exact size and scale, and renders the SVG only when that
 * yields a null pixmap. Either way the pixmap carries its device pixel ratio, so callers lay it
 * out by logical size.
 */
#include "artwork.h"

#include "rawimage.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <cstring>

QImage rawImage(const QString &resource)
{
    const QResource raw(resource);
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression
        || raw.size() < qint64(sizeof(RawImageHeader)))
        return {};
    RawImageHeader header{};
    std::memcpy(&header, raw.data(), sizeof header);
    // Counted in 64 bits: 20000 by 30000 pixels take 2,400,000,000 bytes, more than an int holds.
    const qint64 pixelBytes = qint64(header.width) * header.height * 4;
    if (header.magic != kRawImageMagic || raw.size() != qint64(sizeof header) + pixelBytes)
        return {};
    // The image borrows the resource's memory without copying, so that resource must stay
    // registered while the image is in use.
    return QImage(raw.data() + sizeof header, int(header.width), int(header.height), int(header.width) * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

namespace {

QPixmap drawnAhead(const QString &name, QSize size, qreal devicePixelRatio)
{
    for (const int scale : {1, 2}) {
        if (!qFuzzyCompare(devicePixelRatio, qreal(scale)))
            continue;
        const QImage image = rawImage(QStringLiteral(":/raw/%1@%2x.argb").arg(name).arg(scale));
        // A 24x24 picture at scale 2 needs 48x48 stored pixels; any other size falls back to the
        // SVG.
        if (image.size() != size * scale)
            return {};
        QPixmap pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }
    return {};
}

QPixmap drawnNow(const QString &name, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio)
{
    QPixmap pixmap = drawnAhead(name, size, devicePixelRatio);
    return pixmap.isNull() ? drawnNow(name, size, devicePixelRatio) : pixmap;
}
