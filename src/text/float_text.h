// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A 32-bit value as the user typed it, German-style.

#include <string>

namespace text {

// The shortest decimal text that reads back as the same float, written with FormatNumber:
// 0.35f is "0,35", not "0,349999994039536". NaN and infinities as FormatNumber writes them.
std::string FloatText(float value);

} // namespace text
