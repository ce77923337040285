// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The x87 extended long double of x86-64 as the reference for Real: exact
// conversions between the two, and the calculator's conversions and
// rounding written for long double with the C library, the way the program
// computed before it had a software type. Only for processors whose long
// double has a 64-bit mantissa.

#include "calc/numbers.h"

#include <QChar>
#include <QString>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 extended long double");

namespace szpulex::calc::test {

// Exact, through the 64-bit integer mantissa: no rounding on either side.
inline Real fromLongDouble(long double x)
{
    if (x == 0)
        return std::signbit(x) ? -Real(0) : Real(0);
    int exponent = 0;
    const long double mantissa = std::frexp(std::fabs(x), &exponent);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    const Real magnitude = ldexp(Real(bits), exponent - 64);
    return x < 0 ? -magnitude : magnitude;
}

inline long double toLongDouble(const Real &x)
{
    if (x == 0)
        return signbit(x) ? -0.0L : 0.0L;
    int exponent = 0;
    const Real mantissa = frexp(abs(x), &exponent);
    const auto bits = ldexp(mantissa, 64).convert_to<std::uint64_t>();
    const long double magnitude = std::ldexp(static_cast<long double>(bits), exponent - 64);
    return x < 0 ? -magnitude : magnitude;
}

// The same number, zero's sign included.
inline bool sameBits(const Real &x, long double reference)
{
    return toLongDouble(x) == reference && signbit(x) == std::signbit(reference);
}

// strtold in the C locale on a C-notation text; nothing when the C library
// reports it out of range (overflow, or a result below the normal range).
inline std::optional<long double> x87FromCText(const std::string &text)
{
    char *end = nullptr;
    errno = 0;
#ifdef _WIN32
    // MinGW's own strtold, which reads to the x87 type (the C++ library's
    // from_chars goes through double there). It reads in the C locale,
    // which Qt leaves in force on Windows.
    const long double value = __mingw_strtold(text.c_str(), &end);
#else
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const long double value = strtold_l(text.c_str(), &end, cLocale);
#endif
    if (errno == ERANGE || end != text.c_str() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A locale-notation number in C notation: the separator `ds` becomes a dot.
inline std::string cNotation(const QString &text, QChar ds)
{
    QString c = text;
    if (ds != u'.')
        c.replace(u'.', u'x').replace(ds, u'.');
    return c.toStdString();
}

inline QString x87Format(long double value, QChar ds)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return QString::fromLatin1(buffer, result.ptr - buffer).replace(u'.', ds);
}

struct X87Rounded
{
    long double value;
    QString text;
};

// Halves between 1 and 5, tenths up to 0.8, whole numbers above, to the
// nearest with ties to even in the processor's default rounding mode.
inline X87Rounded x87RoundForDisplay(long double x, QChar ds)
{
    long double rounded = 0;
    if (x > 1 && x < 5)
        rounded = std::nearbyint(x / 0.5L) * 0.5L;
    else if (x <= 0.8L)
        rounded = std::nearbyint(x * 10) * 0.1L;
    else
        rounded = std::nearbyint(x);
    return {rounded, x87Format(rounded, ds)};
}

// A result field's text: the rounded value and its unit.
inline QString x87ResultText(long double value, const QString &unit, QChar ds)
{
    return x87RoundForDisplay(value, ds).text + u' ' + unit;
}

// The calculator's formulas, each operation in the order the program
// takes it, so that Real must give the same to the last bit.

// The metres of the user's line that fill the spool: the manufacturer's
// length, times the square of the ratio of the diameters.
inline long double x87Capacity(long double originDiameter, long double originLength, long double myDiameter)
{
    const long double ratio = originDiameter / myDiameter;
    return ratio * ratio * originLength;
}

// The crank turns that wind `length` metres, at `perTurn` centimetres a
// turn.
inline long double x87Turns(long double length, long double perTurn)
{
    return length / perTurn * 100;
}

// The metres of backing that fill what `available` metres of the user's
// line leave of the spool, whose capacity is `shownCapacity` as its field
// shows it.
inline long double x87Backing(long double shownCapacity, long double available, long double myDiameter,
                              long double backingDiameter)
{
    const long double ratio = myDiameter / backingDiameter;
    return ratio * ratio * (shownCapacity - available);
}

} // namespace szpulex::calc::test
