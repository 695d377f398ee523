// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on the fog curve: each near the place it wants, off the curve, off each other, inside
// the plot, or left out.

#include "inspector/label_layout.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Rects = std::vector<QRectF>;
using Placed = std::vector<std::optional<QRectF>>;

const QRectF kPlot(0, 0, 200, 100);
// A curve falling straight across the plot from the top left corner to the bottom right one.
const QPolygonF kDiagonal({QPointF(0, 0), QPointF(200, 100)});
const QPolygonF kNoCurve;

struct Case {
    const char* name;
    Rects wanted;
    QPolygonF curve;
    Placed placed;
};

const Case kCases[] = {
    {"a free place is kept", {QRectF(150, 10, 30, 10)}, kDiagonal, {QRectF(150, 10, 30, 10)}},
    {"on the curve it goes a line lower",
     {QRectF(90, 40, 20, 10)},
     kDiagonal,
     // A line lower the curve still runs through it; the line above is free.
     {QRectF(90, 30, 20, 10)}},
    {"the second of two at one place goes a line lower",
     {QRectF(10, 10, 30, 10), QRectF(10, 10, 30, 10)},
     kNoCurve,
     {QRectF(10, 10, 30, 10), QRectF(10, 20, 30, 10)}},
    {"past the plot's top edge it goes a line lower",
     {QRectF(100, -5, 30, 10)},
     kNoCurve,
     {QRectF(100, 5, 30, 10)}},
    {"wider than the plot it is left out", {QRectF(0, 10, 300, 10)}, kNoCurve, {std::nullopt}},
};

class LayOutLabels : public testing::TestWithParam<Case> {};

TEST_P(LayOutLabels, FindsTheNearestFreePlace) {
    const Case& c = GetParam();
    EXPECT_EQ(inspector::LayOutLabels(c.wanted, kPlot, c.curve), c.placed);
}

INSTANTIATE_TEST_SUITE_P(Labels, LayOutLabels, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

TEST(SegmentMeetsRect, CrossingTouchingAndPassingBy) {
    const QRectF box(10, 10, 10, 10);
    EXPECT_TRUE(inspector::SegmentMeetsRect({0, 0}, {30, 30}, box));   // straight through
    EXPECT_TRUE(inspector::SegmentMeetsRect({15, 15}, {50, 50}, box)); // from inside
    EXPECT_FALSE(inspector::SegmentMeetsRect({0, 30}, {30, 30}, box)); // below it
    EXPECT_FALSE(inspector::SegmentMeetsRect({0, 15}, {15, 0}, box));  // short of its corner
    EXPECT_TRUE(inspector::SegmentMeetsRect({0, 25}, {25, 0}, box));   // across its corner
}

} // namespace
