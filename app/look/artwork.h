// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>

namespace szpulex::app {

// Our pictures are SVG, drawn at the device pixel ratio of the screen they
// are shown on, so they stay sharp at any pixel density. At ratios 1 and 2
// they come drawn ahead, from PNG pictures kept beside the SVG, embedded
// as pixel files (pixelfile.h): that saves loading the SVG library and
// decoding pictures at start-up. `name` is the picture's file name
// without ".svg".
QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio);

} // namespace szpulex::app
