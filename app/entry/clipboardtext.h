// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace szpulex::app {

// Whether the clipboard holds text to paste. A picture or formatted text
// alone is nothing a field can take, and Qt's own paste of it would still
// delete the selection.
inline bool clipboardHasText(QClipboard::Mode mode)
{
    const QMimeData *clip = QApplication::clipboard()->mimeData(mode);
    return clip && clip->hasText();
}

} // namespace szpulex::app
