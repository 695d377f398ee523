// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window goes on a screen too small for its laid-out place.

#include "platform/controls/screen_placement.h"

#include <gtest/gtest.h>

namespace {

// `expected` is the frame's new top left corner; its size plays no part in the answer. `name`
// becomes the test's name unchanged, so it must be letters and digits without spaces.
struct Case {
    const char* name;
    QRect frame;
    QRect available;
    QPoint expected;
};

class KeptOnScreenTest : public testing::TestWithParam<Case> {};

TEST_P(KeptOnScreenTest, MovesOnlyAsFarAsTheScreenNeeds) {
    const Case& c = GetParam();
    EXPECT_EQ(platform::KeptOnScreen(c.frame, c.available), c.expected);
}

// Its right edge is at 226 + 678 = 904 and its bottom at 166 + 479 = 645, which is the area that
// fits exactly. On a width of 800 the left edge moves to 800 - 678 = 122, and on a height of 600
// the top moves to 600 - 479 = 121.
const QRect kLaidOut(226, 166, 678, 479);

INSTANTIATE_TEST_SUITE_P(
    Placement, KeptOnScreenTest,
    testing::Values(
        Case{"FitsAndStays", kLaidOut, {0, 0, 1280, 1024}, {226, 166}},
        Case{"FitsExactlyAndStays", kLaidOut, {0, 0, 904, 645}, {226, 166}},
        Case{"PastTheRightEdgeMovesLeftJustEnough", kLaidOut, {0, 0, 800, 1024}, {122, 166}},
        Case{"PastTheBottomMovesUpJustEnough", kLaidOut, {0, 0, 1280, 600}, {226, 121}},
        // QT_SCALE_FACTOR=2 on 1280 x 1024: too wide for the screen, so the left edge holds.
        Case{"WiderThanTheScreenKeepsItsLeftEdgeOn", kLaidOut, {0, 0, 640, 512}, {0, 33}},
        Case{"TallerThanTheScreenKeepsItsTopOn", kLaidOut, {0, 0, 1280, 400}, {226, 0}},
        Case{"APanelAtTheTopIsLeftFree", kLaidOut, {0, 200, 1280, 824}, {226, 200}},
        Case{"OnASecondScreenToTheRight",
             QRect(1226, 166, 678, 479),
             {1280, 0, 800, 600},
             {1280, 121}},
        Case{"NoAreaKnownLeavesItWhereItIs", kLaidOut, QRect(), {226, 166}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
