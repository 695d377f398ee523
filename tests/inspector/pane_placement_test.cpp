// SPDX-License-Identifier: GPL-3.0-or-later
// Where the inspector window goes and how it holds its panes, over the screens of a computer
// lab at three scale factors and for every order of F2 and F3: on the screen, never over the
// main window unless no free area beside it holds even the smallest arrangement (and then over
// the view's side, never the panel), and each shown pane with at least its least size.

#include "inspector/pane_layout.h"
#include "platform/controls/screen_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using inspector::Arrangement;
using inspector::PaneForms;
using inspector::Side;

constexpr Arrangement kWide = Arrangement::ChartBesideTable;
constexpr Arrangement kNarrow = Arrangement::ChartAboveTable;

// The panes' forms as they measure themselves, dock frame included, in logical pixels.
const PaneForms kCurve{{{kWide, {555, 360}, {795, 480}}, {kNarrow, {348, 458}, {658, 588}}}};
const PaneForms kShader{{{kWide, {844, 585}, {1024, 905}}, {kNarrow, {330, 767}, {458, 1007}}}};
const inspector::PaneChrome kChrome{22, 4, 27};
// The main window's client area; its view ends 448 pixels into it, where the panel begins.
const QSize kMainClient(670, 452);
constexpr int kViewEnd = 448;

// Openbox's frame in device pixels (1 at the sides, a 20 pixel title bar, 5 below), as Qt
// reports it in logical ones.
QMargins FrameAt(double scale) {
    const auto logical = [scale](int pixels) {
        return static_cast<int>(std::lround(pixels / scale));
    };
    return {logical(1), logical(20), logical(1), logical(5)};
}

struct Screen {
    QSize size; // device pixels
    double scale;
};

std::string Named(const Screen& s) {
    return std::to_string(s.size.width()) + "x" + std::to_string(s.size.height()) + "@" +
           std::to_string(s.scale).substr(0, 3);
}

const std::array<QSize, 6> kSizes = {{{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768},
                                      {1920, 1080}, {2560, 1440}}};
const std::array<double, 3> kScales = {1.0, 1.5, 2.0};

// Every order of the two keys, up to four presses: each shows its pane or, where that pane
// is in front and alone, hides the window.
std::vector<std::vector<int>> KeyOrders() {
    std::vector<std::vector<int>> orders;
    for (int length = 1; length <= 4; ++length)
        for (int bits = 0; bits < (1 << length); ++bits) {
            std::vector<int> order;
            for (int i = 0; i < length; ++i)
                order.push_back((bits >> i) & 1);
            orders.push_back(order);
        }
    return orders;
}

QSize Framed(const QSize& client, const QMargins& frame) {
    return client.grownBy(frame);
}

// Whether any free area beside the main window holds one of `panes`' layouts, worked out
// from the free areas alone.
bool SomeAreaHolds(const inspector::Surroundings& around, const std::vector<PaneForms>& panes) {
    for (const inspector::Area& area : inspector::FreeAreas(around.main, around.available, 8))
        for (const inspector::PaneLayout& layout : inspector::LayoutsOf(panes, kChrome)) {
            const QSize least = Framed(layout.least, around.frame);
            if (area.rect.width() >= least.width() && area.rect.height() >= least.height())
                return true;
        }
    return false;
}

class PanePlacement : public testing::TestWithParam<Screen> {};

TEST_P(PanePlacement, EveryOrderOfTheKeysKeepsTheMainWindowClearAndEachPaneUsable) {
    const Screen& s = GetParam();
    const QRect available(QPoint(0, 0),
                          QSize(static_cast<int>(std::lround(s.size.width() / s.scale)),
                                static_cast<int>(std::lround(s.size.height() / s.scale))));
    const QMargins frame = FrameAt(s.scale);
    // Laid out as the program lays out its main window.
    const QPoint mainAt = platform::KeptOnScreen(QRect(226, 166, 678, 479), available);
    const QRect main(mainAt, kMainClient.grownBy(frame));
    const inspector::Surroundings around{main, available, frame};
    const std::array<const PaneForms*, 2> panes = {&kCurve, &kShader};

    for (const std::vector<int>& order : KeyOrders()) {
        std::string keys;
        for (const int key : order)
            keys += key == 0 ? "F2 " : "F3 ";
        const std::string where = Named(s) + ", " + keys;
        std::optional<inspector::InspectorPlacement> placed;
        std::array<bool, 2> shown = {false, false};
        bool windowShown = false;
        for (const int key : order) {
            const bool alone = shown[static_cast<std::size_t>(key)] &&
                               !shown[static_cast<std::size_t>(1 - key)];
            if (windowShown && alone) {
                windowShown = false; // the window hides, its panes kept
                continue;
            }
            const bool added = !shown[static_cast<std::size_t>(key)];
            shown[static_cast<std::size_t>(key)] = true;
            windowShown = true;
            if (placed && !added)
                continue;
            std::vector<PaneForms> forms;
            for (std::size_t i = 0; i < panes.size(); ++i)
                if (shown[i])
                    forms.push_back(*panes[i]);
            placed = placed ? inspector::RearrangeInspector(around, placed->frame, forms, kChrome)
                            : inspector::PlaceInspector(around, forms, kChrome);

            const QRect& f = placed->frame;
            const QSize client = f.size().shrunkBy(frame);
            // Each shown pane gets at least its least size in the form it was given.
            const std::vector<QSize> sizes =
                inspector::PaneSizes(forms, kChrome, placed->layout, client);
            ASSERT_EQ(sizes.size(), forms.size()) << where;
            for (std::size_t i = 0; i < forms.size(); ++i) {
                const auto form = std::find_if(
                    forms[i].forms.begin(), forms[i].forms.end(),
                    [&](const inspector::Shape& shape) {
                        return shape.arrangement == placed->layout.forms[i];
                    });
                ASSERT_NE(form, forms[i].forms.end()) << where;
                EXPECT_GE(sizes[i].width(), form->least.width()) << where << "pane " << i;
                EXPECT_GE(sizes[i].height(), form->least.height()) << where << "pane " << i;
            }
            if (placed->side == Side::OverView) {
                // Only where nothing beside the main window holds the panes, and then over the
                // view's side only.
                EXPECT_FALSE(SomeAreaHolds(around, forms)) << where;
                EXPECT_LT(f.right(), main.left() + frame.left() + kViewEnd) << where;
            } else {
                EXPECT_FALSE(f.intersects(main)) << where;
                EXPECT_TRUE(available.contains(f)) << where << " frame " << f.x() << ","
                                                   << f.y() << " " << f.width() << "x"
                                                   << f.height();
            }
            if (available.height() >= f.height())
                EXPECT_TRUE(available.contains(f)) << where;
            else
                EXPECT_EQ(f.top(), available.top()) << where;
        }
    }
}

std::vector<Screen> Screens() {
    std::vector<Screen> screens;
    for (const QSize& size : kSizes)
        for (const double scale : kScales)
            screens.push_back({size, scale});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, PanePlacement, testing::ValuesIn(Screens()),
                         [](const testing::TestParamInfo<Screen>& info) {
                             std::string name = Named(info.param);
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                 '_');
                             return name;
                         });

// Where the room allows, the wide forms side by side; where it does not, they stack or tab.
TEST(PaneLayouts, SideBySideFirstThenStackedThenTabbed) {
    const std::vector<PaneForms> both = {kCurve, kShader};
    const std::vector<inspector::PaneLayout> layouts = inspector::LayoutsOf(both, kChrome);
    ASSERT_EQ(layouts.size(), 12u);
    EXPECT_EQ(layouts.front().grouping, inspector::Grouping::SideBySide);
    EXPECT_EQ(layouts.front().forms, (std::vector{kWide, kWide}));
    EXPECT_EQ(layouts.front().least, QSize(555 + 844 + 4, 585 + 22));
    EXPECT_EQ(layouts[4].grouping, inspector::Grouping::Stacked);
    EXPECT_EQ(layouts[4].least, QSize(844, 360 + 585 + 2 * 22 + 4));
    EXPECT_EQ(layouts.back().grouping, inspector::Grouping::Tabbed);
    EXPECT_EQ(layouts.back().forms, (std::vector{kNarrow, kNarrow}));
    EXPECT_EQ(layouts.back().least, QSize(348, 767 + 22 + 27));
}

// The room beyond the least goes to the panes as far as they can use it.
TEST(PaneLayouts, RoomIsSharedTowardsEachPanesMost) {
    const std::vector<PaneForms> both = {kCurve, kShader};
    const inspector::PaneLayout layout{inspector::Grouping::SideBySide, {kNarrow, kNarrow}, {}, {}};
    const std::vector<QSize> sizes =
        inspector::PaneSizes(both, kChrome, layout, QSize(348 + 330 + 4 + 100, 900));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].width() + sizes[1].width(), 348 + 330 + 100);
    EXPECT_GT(sizes[0].width(), 348);
    EXPECT_GT(sizes[1].width(), 330);
    EXPECT_EQ(sizes[0].height(), 900 - 22);
}

} // namespace
