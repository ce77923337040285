// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Test rows are written once, for a comma locale, and run for both decimal
// separators.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QTest>

#include <array>
#include <functional>

namespace szpulex::test {

inline constexpr std::array<QChar, 2> kSeparators{u',', u'.'};

// For a dot locale the two separators trade places, so "0,25" means "the
// locale's notation" and "0.25" "the other locale's notation" in both runs.
inline QString inLocale(const QString &commaText, QChar ds)
{
    if (ds == u',')
        return commaText;
    QString text = commaText;
    for (QChar &c : text) {
        if (c == u',')
            c = u'.';
        else if (c == u'.')
            c = u',';
    }
    return text;
}

inline QByteArray rowName(QChar ds, const QByteArray &description)
{
    return (ds == u',' ? QByteArray("comma: ") : QByteArray("dot: ")) + description;
}

// Starts a row for one separator: named by rowName after the description,
// with the separator in the first column; the rest of the row's data is
// streamed into what it returns.
using NewSeparatorRow = std::function<QTestData &(const QByteArray &description)>;

// Runs `addRows` for each separator in turn, which adds the rows written
// for a comma locale through `newRow`.
inline void addSeparatorRows(const std::function<void(QChar ds, const NewSeparatorRow &newRow)> &addRows)
{
    for (const QChar ds : kSeparators) {
        addRows(ds, [ds](const QByteArray &description) -> QTestData & {
            return QTest::newRow(rowName(ds, description).constData()) << ds;
        });
    }
}

} // namespace szpulex::test
