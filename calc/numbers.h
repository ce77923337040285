// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <optional>

namespace szpulex::calc {

// Every computation runs in x87 extended precision; results differ from
// double in the last rounding (0,3 mm / 7648 m re-computed for 0,8 mm
// gives 1076 m only in extended precision).
using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64,
              "Szpulex needs an 80-bit long double with a 64-bit mantissa");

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
QString formatReal(Real value, QChar ds);

} // namespace szpulex::calc
