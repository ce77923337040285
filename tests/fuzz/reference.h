// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fuzz targets' own reading of the texts the program reads: a grammar
// written here and the C library's strtold and strtoll, never the
// conversions under test. The real numbers are read with the x87 long
// double's strtold, on x86-64 only.

#include <QChar>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#if LDBL_MANT_DIG == 64
#include "x87.h"
#endif

namespace szpulex::fuzz {

inline QString withoutBlanksAround(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The form of a diameter or per-turn text: an optional sign, digits with
// at most one separator, an optional exponent, blanks around.
inline bool hasNumberForm(const QString &text, QChar ds)
{
    const QString number = withoutBlanksAround(text);
    qsizetype i = number.startsWith(u'+') || number.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    bool separator = false;
    for (; i < number.size(); ++i) {
        if (isAsciiDigit(number[i]))
            ++digits;
        else if (number[i] == ds && !separator)
            separator = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (i < number.size() && (number[i] == u'e' || number[i] == u'E')) {
        ++i;
        if (i < number.size() && (number[i] == u'+' || number[i] == u'-'))
            ++i;
        const qsizetype exponentStart = i;
        while (i < number.size() && isAsciiDigit(number[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == number.size();
}

#if LDBL_MANT_DIG == 64
// A diameter or per-turn text read by the x87's strtold.
inline std::optional<long double> referenceReal(const QString &text, QChar ds)
{
    if (!hasNumberForm(text, ds))
        return std::nullopt;
    // strtold reads "+", "e" and "E" alike; only the separator differs.
    const auto value = calc::test::x87FromCText(calc::test::cNotation(withoutBlanksAround(text), ds));
    // Below the normal range Real has no numbers: the program refuses what
    // the x87 would keep as a subnormal.
    if (value && *value != 0 && std::fabs(*value) < LDBL_MIN)
        return std::nullopt;
    return value;
}
#endif

// A length text: an optional sign and decimal digits, blanks around, a
// 32-bit value.
inline std::optional<std::int32_t> referenceInteger(const QString &text)
{
    const QString number = withoutBlanksAround(text);
    const qsizetype start = number.startsWith(u'+') || number.startsWith(u'-') ? 1 : 0;
    if (number.size() == start || !std::all_of(number.begin() + start, number.end(), isAsciiDigit))
        return std::nullopt;
    const std::string c = number.toStdString();
    errno = 0;
    const long long value = std::strtoll(c.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace szpulex::fuzz
