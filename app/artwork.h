#pragma once

#include <QPixmap>
#include <QString>

// Our pictures are SVG; each is drawn once, at the device pixel ratio of
// the screen it is shown on, so it stays sharp at any pixel density.
QPixmap renderArtwork(const QString &resource, QSize size, qreal devicePixelRatio);
