// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>

namespace szpulex::app {

// Our pictures are SVG, drawn at the device pixel ratio of the screen they
// are shown on, so they stay sharp at any pixel density. At the usual
// ratios (1 and 2; on Windows its scales of a quarter between them too)
// they come drawn ahead, from PNG pictures kept beside the SVG, embedded
// as pixel files (pixelfile.h): that saves loading the SVG library and
// decoding pictures at start-up. Where Qt cannot draw SVG (on Windows) a
// screen of another ratio gets the picture drawn for ratio 2, resized.
// `name` is the picture's file name without ".svg".
QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio);

} // namespace szpulex::app
