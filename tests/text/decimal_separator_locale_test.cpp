// SPDX-License-Identifier: GPL-3.0-or-later
// Runs under several locales (see CMakeLists.txt); EXPECTED_DECIMAL_SEPARATOR says which decimal
// point the locale of each run has, or '.' where that locale does not exist.

#include "text/decimal_text.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

char ExpectedSeparator() {
    const char* expected = std::getenv("EXPECTED_DECIMAL_SEPARATOR");
    return expected != nullptr && expected[0] != '\0' ? expected[0] : '?';
}

// Runs first in its process (gtest keeps the order of definition): nothing has set the separator.
TEST(DecimalSeparatorBeforeStartUp, IsTheLocaleDecimalPoint) {
    const char expected = ExpectedSeparator();
    ASSERT_NE(expected, '?') << "EXPECTED_DECIMAL_SEPARATOR is not set";
    EXPECT_EQ(text::DecimalSeparator(), expected);
    const std::string half = std::string("0") + expected + "5";
    EXPECT_EQ(text::FormatNumber(0.5L), half);
    EXPECT_EQ(text::ParseNumber(half), 0.5L);
}

// Qt sets the C locale from the environment; the conversions must not follow it.
TEST(ConversionsUnderTheLocale, IgnoreTheCLocale) {
    std::setlocale(LC_ALL, "");
    for (const char separator : {',', '.'}) {
        text::SetDecimalSeparator(separator);
        const std::string text = std::string("-1234") + separator + "5";
        EXPECT_EQ(text::FormatNumber(-1234.5L), text);
        EXPECT_EQ(text::ParseNumber(text), -1234.5L);
        EXPECT_EQ(text::FormatNumber(2.5e-7L), std::string("2") + separator + "5E-7");
        EXPECT_EQ(text::ParseNumber(std::string("2") + separator + "5e-7"), 2.5e-7L);
    }
    std::setlocale(LC_ALL, "C");
}

} // namespace
