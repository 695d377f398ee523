// SPDX-License-Identifier: GPL-3.0-or-later
// The probe reads a turning view no more often than its window shows a reading, and every
// frame of a held one: held cubes are drawn only when something asks, the probe among them,
// and a frame it asked for and then skipped would leave its reading behind the picture.

#include "inspector/read_pacing.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using inspector::ReadPacing;

struct Case {
    const char* name;
    std::optional<std::int64_t> readAt; // the last frame read, if any
    bool renewed;                       // since then the pixel's colour can have changed
    std::int64_t now;
    bool held;
    bool due;
};

class Pacing : public testing::TestWithParam<Case> {};

TEST_P(Pacing, ReadsWhatTheWindowCanShow) {
    const Case& c = GetParam();
    ReadPacing pacing;
    if (c.readAt)
        pacing.Read(*c.readAt);
    if (c.renewed)
        pacing.Renew();
    EXPECT_EQ(pacing.Due(c.now, c.held), c.due);
}

constexpr std::int64_t kEvery = ReadPacing::kEveryMs;

INSTANTIATE_TEST_SUITE_P(
    Frames, Pacing,
    testing::Values(Case{"theFirstFrameIsRead", std::nullopt, false, 5, false, true},
                    Case{"turningTheNextFrameIsNot", 1000, false, 1001, false, false},
                    Case{"turningNorOneJustShortOfTheSpacing", 1000, false, 1000 + kEvery - 1,
                         false, false},
                    Case{"turningOneAfterTheSpacingIs", 1000, false, 1000 + kEvery, false, true},
                    Case{"aHeldFrameRightAfterARead", 1000, false, 1001, true, true},
                    Case{"aHeldFrameInTheSameMillisecond", 1000, false, 1000, true, true},
                    Case{"turningAfterANewFog", 1000, true, 1001, false, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
