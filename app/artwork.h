// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// Our pictures are SVG, drawn at the device pixel ratio of the screen they
// are shown on, so they stay sharp at any pixel density. At ratios 1 and 2
// the build has drawn them already into raw pixels, which are shown
// without decoding anything. `name` is the picture's file name without
// ".svg".
QPixmap artworkPixmap(const QString &name, QSize size, qreal devicePixelRatio);

// A picture drawn at build time, read in place from the program's
// resources; a null image if it is missing or unreadable.
QImage rawImage(const QString &resource);
