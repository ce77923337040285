// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests of calc/: data-table types, readable failure output
// for extended reals and message ids, and the two decimal separators.

#include "calc/engine.h"
#include "calc/messages.h"
#include "calc/numbers.h"

#include "separators.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(szpulex::calc::Real)
Q_DECLARE_METATYPE(szpulex::calc::Message)
Q_DECLARE_METATYPE(szpulex::calc::MessageKind)
Q_DECLARE_METATYPE(szpulex::calc::Trigger)
Q_DECLARE_METATYPE(szpulex::calc::ResultField)

namespace QTest {

// Every digit of an extended real, so that a failure shows a last-bit
// difference instead of two equal-looking numbers.
template <>
inline char *toString(const szpulex::calc::Real &value)
{
    return qstrdup(value.str(std::numeric_limits<szpulex::calc::Real>::max_digits10).c_str());
}

template <>
inline char *toString(const szpulex::calc::Message &message)
{
    return qstrdup(("\"" + szpulex::calc::messageText(message) + "\"").toUtf8().constData());
}

} // namespace QTest

namespace szpulex::calc::test {

using szpulex::test::addSeparatorRows;
using szpulex::test::inLocale;
using szpulex::test::kSeparators;
using szpulex::test::NewSeparatorRow;
using szpulex::test::rowName;

// A result text written for a comma locale: only the decimal comma changes,
// the dot of the unit "obr. korbką" stays.
inline QString resultInLocale(const QString &commaText, QChar ds)
{
    QString text = commaText;
    return text.replace(u',', ds);
}

} // namespace szpulex::calc::test
