// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers as the fog panel shows and reads them ("0,35"), independent of the C locale and of Qt.
// Both conversions use one process-wide decimal separator; no thousands separator exists.

#include <stdexcept>
#include <string>
#include <string_view>

namespace text {

// Thrown by ParseNumber for any text that is not a number of the accepted form, or whose value
// does not fit a long double. The message quotes the text.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Sets the one separator both conversions use. The main window sets ',' once at start-up. The
// separator must not be a digit, a space, a sign or 'e'/'E', or the two would be ambiguous.
void SetDecimalSeparator(char separator);

// Until SetDecimalSeparator is first called this is the decimal point of the user's locale (as
// the environment names it), or '.' when that locale is unavailable.
char DecimalSeparator();

// Rounds to 15 significant digits (halves to even) and writes the shortest text of that value:
//   plain, while the rounded magnitude is at least 0.0001 and below 10^15:
//     "-" for negatives, the integer digits (at least "0"), then the separator and the fraction
//     digits only if any remain after dropping trailing zeros: "0,35", "-2,5", "10", "0".
//   scientific otherwise: the mantissa laid out as above with exactly one integer digit, "E",
//     and the decimal exponent with "-" only when negative, no "+" and no leading zeros:
//     1e15 -> "1E15", 1.5e-5 -> "1,5E-5", -2.5e20 -> "-2,5E20".
// Negative zero is written "0", as the user reads it. NaN is "NAN", infinities "INF" and "-INF".
// Every finite result reads back with ParseNumber.
std::string FormatNumber(long double value);

// Reads exactly this form and nothing else (',' standing for the separator):
//   spaces (character 32 only), an optional '+' or '-', a mantissa of digits with at most one
//   ',' anywhere among them (at least a digit or the ','), optionally 'E' or 'e' with an optional
//   sign and exponent digits (none means 0; once the exponent reaches 500 no further digit may
//   follow), spaces, end of text.
// The result is correctly rounded; "-," and "-0" give negative zero, and values too small for a
// long double give zero or a denormal. Throws ConversionError for any other text and for values
// too large for a long double; it never returns part of a number.
long double ParseNumber(std::string_view text);

} // namespace text
