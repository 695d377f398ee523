// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fog values are worked out in long double and stored as 32-bit floats.

namespace fog {

// The float nearest to `value`, rounding halves to even. A finite value beyond the float
// range (typed "1e39" or "1e400") becomes an infinity of its sign, as IEEE rounding gives;
// a plain cast of such a value is undefined behaviour in C++. NaN stays NaN.
float RoundToFloat(long double value);

} // namespace fog
