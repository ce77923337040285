// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

// Web pages the header links to, opened in the default browser.
namespace szpulex::app::Links {

inline const QUrl kPortal(QStringLiteral("https://www.wobland.pl/"));
inline const QUrl kAuthor(QStringLiteral("https://www.wobland.pl/forum/index.php?action=profile;u=2"));

} // namespace szpulex::app::Links
