// SPDX-License-Identifier: GPL-3.0-or-later
// The inspector writes every worked-out distance with one decimal and every fog factor with
// three, so that numbers side by side read alike.

#include "inspector/fog_text.h"
#include "text/decimal_text.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    const char* distance;
    const char* factor;
};

const Case kCases[] = {
    {6.84, "6,8", "6,840"},   {3.0, "3,0", "3,000"},     {0.0, "0,0", "0,000"},
    {0.02, "0,0", "0,020"},   {0.9684, "1,0", "0,968"},  {1.0, "1,0", "1,000"},
    {0.0004, "0,0", "0,000"}, {-2.26, "-2,3", "-2,260"}, {100.0, "100,0", "100,000"},
};

class FixedDecimals : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { text::SetDecimalSeparator(','); }
};

TEST_P(FixedDecimals, WriteEveryDecimalTheRuleGives) {
    const Case& c = GetParam();
    EXPECT_EQ(inspector::DistanceText(c.value).toStdString(), c.distance);
    EXPECT_EQ(inspector::FactorText(c.value).toStdString(), c.factor);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedDecimals, testing::ValuesIn(kCases));

} // namespace
