// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/rounding.h"

namespace szpulex::calc {

// Rounds x in units of its band's step, then formats that rounded value rather than x.
RoundedResult roundForDisplay(const Real &x, QChar ds)
{
    Real rounded = 0;
    // Exactly 1 and 5 go to the whole-number branch; 2.25 is 4.5 halves, which ties to 4 and gives
    // 2.
    if (x > 1 && x < 5)
        rounded = roundToEven(x / kHalf) * kHalf;
    else if (x <= kTenthsBandLimit)
        rounded = roundToEven(x * 10) * kTenth;
    else
        rounded = roundToEven(x);
    return {rounded, formatReal(rounded, ds)};
}

} // namespace szpulex::calc
