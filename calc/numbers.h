// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include <cstdint>
#include <optional>

namespace szpulex::calc {

// Every computation runs in the x87 extended format: a 64-bit mantissa and
// the 80-bit long double's exponent range, rounded to nearest with ties to
// even. Results differ from double in the last rounding (0,3 mm / 7648 m
// re-computed for 0,8 mm gives 1076 m only in extended precision). The
// format is computed in software, so that every processor gives the same
// bits whatever its own long double and its rounding mode; unlike the x87
// it has no subnormal numbers, which no input of the calculator comes near.
using Real = boost::multiprecision::number<
    boost::multiprecision::cpp_bin_float<64, boost::multiprecision::digit_base_2, void, std::int16_t, -16382, 16383>,
    boost::multiprecision::et_off>;

// A constant written in C notation, converted like the user's input:
// 0.8_r is the real nearest to 0,8 on every processor, where 0.8L is not.
Real operator""_r(const char *literal);

// The integer nearest to `x`, a tie going to the even one.
Real roundToEven(const Real &x);

// Text to real in the locale notation whose decimal separator is `ds`:
// optional blanks around, an optional sign, digits with at most one `ds`,
// an optional exponent. Anything else, and anything out of range, is a
// failure rather than an exception.
std::optional<Real> parseReal(QStringView text, QChar ds);

// Text to a 32-bit signed integer: optional blanks around, an optional
// sign, decimal digits; out-of-range values fail.
std::optional<std::int32_t> parseInteger(QStringView text);

// General format: at most 15 significant digits, no trailing zeros, no
// thousands separator, `ds` as the decimal separator.
QString formatReal(const Real &value, QChar ds);

} // namespace szpulex::calc
