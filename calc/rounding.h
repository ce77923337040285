// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/numbers.h"

namespace szpulex::calc {

// Band limits and steps of the display rounding; 0.8 and 0.1 are the
// extended values nearest to the decimal ones.
inline const Real kTenthsBandLimit = 0.8_r;
inline const Real kTenth = 0.1_r;
inline const Real kHalf = 0.5_r;

struct RoundedResult
{
    Real value = 0; // the rounded value
    QString text;   // `value` as text
};

// Rounds to halves between 1 and 5, to tenths up to 0.8, else to whole
// numbers, each time to the nearest with ties to even, and writes the result with the separator `ds`.
RoundedResult roundForDisplay(const Real &x, QChar ds);

} // namespace szpulex::calc
