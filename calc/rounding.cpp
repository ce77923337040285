// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/rounding.h"

#include <cmath>

namespace szpulex::calc {

RoundedResult roundForDisplay(Real x, QChar ds)
{
    Real rounded = 0;
    if (x > 1 && x < 5)
        rounded = std::nearbyint(x / kHalf) * kHalf;
    else if (x <= kTenthsBandLimit)
        rounded = std::nearbyint(x * 10) * kTenth;
    else
        rounded = std::nearbyint(x);
    return {rounded, formatReal(rounded, ds)};
}

} // namespace szpulex::calc
