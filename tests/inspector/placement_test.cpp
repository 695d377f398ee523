// SPDX-License-Identifier: GPL-3.0-or-later
// Where the curve window goes beside the main window, over the screens of a computer lab at
// three scale factors: never over the main window, on the screen, and where no free area
// holds even its narrow layout, over the view's side only.

#include "inspector/placement.h"
#include "platform/controls/screen_placement.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using inspector::Arrangement;
using inspector::Side;

// The curve window's two layouts as it measures them, in logical pixels at any scale.
const std::array<inspector::Shape, 2> kShapes = {{
    {Arrangement::ChartBesideTable, {559, 322}, {799, 442}},
    {Arrangement::ChartAboveTable, {352, 362}, {662, 522}},
}};
// The main window's client area; its view ends 448 pixels into it, where the panel begins.
const QSize kMainClient(670, 452);
constexpr int kViewEnd = 448;

// Openbox's frame in device pixels (1 at the sides, a 20 pixel title bar, 5 below),
// as Qt reports it in logical ones.
QMargins FrameAt(double scale) {
    const auto logical = [scale](int pixels) {
        return static_cast<int>(std::lround(pixels / scale));
    };
    return {logical(1), logical(20), logical(1), logical(5)};
}

struct Case {
    const char* name;
    QSize screen; // in device pixels
    double scale;
    Side side;
    Arrangement arrangement;
    QRect frame;
    // Where the main window was moved to; otherwise where the program lays it out.
    std::optional<QPoint> mainAt = std::nullopt;
};

constexpr Arrangement kBeside = Arrangement::ChartBesideTable;
constexpr Arrangement kAbove = Arrangement::ChartAboveTable;

const Case kCases[] = {
    {"800x600: no room anywhere, over the view",
     {800, 600},
     1,
     Side::OverView,
     kAbove,
     {0, 53, 354, 547}},
    {"800x600 at 1.5: over the view, as tall as the screen",
     {800, 600},
     1.5,
     Side::OverView,
     kAbove,
     {0, 0, 354, 400}},
    {"800x600 at 2: the screen is lower than the least layout; its top stays on it",
     {800, 600},
     2,
     Side::OverView,
     kAbove,
     {0, 0, 354, 375}},
    {"1024x768: 118 right, 218 left, too narrow, over the view",
     {1024, 768},
     1,
     Side::OverView,
     kAbove,
     {0, 166, 354, 547}},
    {"1024x768 at 1.5: over the view", {1024, 768}, 1.5, Side::OverView, kAbove, {0, 0, 354, 512}},
    {"1024x768 at 2: over the view", {1024, 768}, 2, Side::OverView, kAbove, {0, 0, 354, 384}},
    {"1280x1024: below has more room than the right, chart beside its table",
     {1280, 1024},
     1,
     Side::Below,
     kBeside,
     {226, 651, 801, 373}},
    {"1280x1024 at 1.5: over the view",
     {1280, 1024},
     1.5,
     Side::OverView,
     kAbove,
     {0, 145, 354, 538}},
    {"1280x1024 at 2: over the view", {1280, 1024}, 2, Side::OverView, kAbove, {0, 0, 354, 512}},
    {"1366x768: 460 on the right, chart above its table",
     {1366, 768},
     1,
     Side::Right,
     kAbove,
     {906, 166, 460, 547}},
    {"1366x768 at 1.5: 5 on the right, over the view",
     {1366, 768},
     1.5,
     Side::OverView,
     kAbove,
     {0, 0, 354, 512}},
    {"1366x768 at 2: over the view", {1366, 768}, 2, Side::OverView, kAbove, {0, 0, 354, 384}},
    {"1920x1080: on the right at its largest",
     {1920, 1080},
     1,
     Side::Right,
     kBeside,
     {906, 166, 801, 467}},
    {"1920x1080 at 1.5: 374 on the right, narrow and tall",
     {1920, 1080},
     1.5,
     Side::Right,
     kAbove,
     {906, 166, 374, 538}},
    {"1920x1080 at 2: over the view", {1920, 1080}, 2, Side::OverView, kAbove, {0, 5, 354, 535}},
    {"main window at the right edge: on its left",
     {1920, 1080},
     1,
     Side::Left,
     kBeside,
     {432, 100, 801, 467},
     QPoint(1241, 100)},
    {"main window at the bottom: above it, as low as the room there",
     {1920, 1080},
     1,
     Side::Above,
     kBeside,
     {600, 0, 801, 392},
     QPoint(600, 400)},
};

class PlaceBeside : public testing::TestWithParam<Case> {};

TEST_P(PlaceBeside, NeverCoversTheMainWindowWhereTheScreenHasRoom) {
    const Case& c = GetParam();
    const QRect available(QPoint(0, 0),
                          QSize(static_cast<int>(std::lround(c.screen.width() / c.scale)),
                                static_cast<int>(std::lround(c.screen.height() / c.scale))));
    const QMargins frame = FrameAt(c.scale);
    // Laid out as the program lays out its main window.
    const QPoint mainAt =
        c.mainAt.value_or(platform::KeptOnScreen(QRect(226, 166, 678, 479), available));
    const QRect main(mainAt, kMainClient.grownBy(frame));
    const inspector::Placement placed = inspector::PlaceBeside({main, available, frame}, kShapes);

    EXPECT_EQ(placed.side, c.side) << c.name;
    EXPECT_EQ(placed.arrangement, c.arrangement) << c.name;
    EXPECT_EQ(placed.frame, c.frame) << c.name;
    // Room for its least layout, with its frame.
    const inspector::Shape& shape = placed.arrangement == kBeside ? kShapes[0] : kShapes[1];
    EXPECT_GE(placed.frame.width(), shape.least.grownBy(frame).width()) << c.name;
    EXPECT_GE(placed.frame.height(), shape.least.grownBy(frame).height()) << c.name;
    if (available.height() >= shape.least.grownBy(frame).height())
        EXPECT_TRUE(available.contains(placed.frame)) << c.name;
    else
        EXPECT_EQ(placed.frame.topLeft(), available.topLeft()) << c.name;
    if (placed.side == Side::OverView)
        EXPECT_LT(placed.frame.right(), main.left() + frame.left() + kViewEnd) << c.name;
    else
        EXPECT_FALSE(placed.frame.intersects(main)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlaceBeside, testing::ValuesIn(kCases));

} // namespace
