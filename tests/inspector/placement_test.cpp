// Where the curve window goes beside the main window.

#include "inspector/placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QRect main;
    QRect screen;
    QPoint at;
};

// The curve window is 600 x 500 throughout; the gap is 8.
const Case kCases[] = {
    {"room on the right", {226, 166, 678, 479}, {0, 0, 1600, 900}, {912, 166}},
    {"no room right, room left", {800, 100, 678, 479}, {0, 0, 1600, 900}, {192, 100}},
    {"room on neither side: as far right as the screen goes",
     {300, 100, 678, 479},
     {0, 0, 1280, 1024},
     {680, 100}},
    {"top kept on the screen", {226, 700, 678, 479}, {0, 0, 1600, 900}, {912, 400}},
    {"a screen that does not start at 0", {1700, 50, 678, 479}, {1600, 0, 1600, 900}, {2386, 50}},
};

class PlaceBeside : public testing::TestWithParam<Case> {};

TEST_P(PlaceBeside, FindsTheSideWithRoom) {
    const Case& c = GetParam();
    EXPECT_EQ(inspector::PlaceBeside(c.main, QSize(600, 500), c.screen), c.at) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaceBeside, testing::ValuesIn(kCases));

} // namespace
