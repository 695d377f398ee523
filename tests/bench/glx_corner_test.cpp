// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the benchmark's GLX window covers the render panel, and where the pointer rests
// clear of both windows, with Qt's pixels scaled: the GLX program places its window
// in device pixels.

#include "glx_corner.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct Case {
    const char* name;
    QRect screen; // Qt's pixels
    qreal scale;
    QRect panel; // Qt's pixels
    bool covered;
};

class GlxCorner : public testing::TestWithParam<Case> {};

TEST_P(GlxCorner, ComparedInDevicePixels) {
    const Case& c = GetParam();
    EXPECT_EQ(bench::GlxWindowCoversPanel(c.screen, c.scale, c.panel), c.covered);
}

// Panels where the main window stands on each screen (it is moved only as far as it must).
INSTANTIATE_TEST_SUITE_P(
    Screens, GlxCorner,
    testing::Values(
        Case{"fullHdAtScale2IsClear", QRect(0, 0, 960, 540), 2.0, QRect(234, 69, 440, 440), false},
        Case{"fullHdAtScale1IsClear", QRect(0, 0, 1920, 1080), 1.0, QRect(234, 196, 440, 440),
             false},
        Case{"sxgaAtScale1IsClear", QRect(0, 0, 1280, 1024), 1.0, QRect(234, 196, 440, 440), false},
        Case{"sxgaAtScale2IsCovered", QRect(0, 0, 640, 512), 2.0, QRect(8, 41, 440, 440), true},
        Case{"svgaAtScale1IsCovered", QRect(0, 0, 800, 600), 1.0, QRect(8, 30, 440, 440), true},
        Case{"fullHdAt1Point5IsClear", QRect(0, 0, 1280, 720), 1.5, QRect(234, 120, 440, 440),
             false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

struct RestCase {
    const char* name;
    QRect screen; // Qt's pixels
    qreal scale;
    QRect mainWindow; // Qt's pixels, the frame included
    std::optional<QPoint> rest;
};

class PointerRest : public testing::TestWithParam<RestCase> {};

TEST_P(PointerRest, InACornerClearOfBothWindows) {
    const RestCase& c = GetParam();
    EXPECT_EQ(bench::PointerRestClearOf(c.screen, c.scale, c.mainWindow), c.rest);
}

// The main window placed by a window manager (centred) or without one (at the origin), and
// screens where the GLX program's window, 440 device pixels on a side, is in the way or not.
INSTANTIATE_TEST_SUITE_P(
    Screens, PointerRest,
    testing::Values(
        RestCase{"centredWindowLeavesTopLeft", QRect(0, 0, 1280, 1024), 1.0,
                 QRect(226, 166, 672, 477), QPoint(0, 0)},
        RestCase{"windowAtOriginLeavesTopRight", QRect(0, 0, 1280, 1024), 1.0,
                 QRect(0, 0, 670, 452), QPoint(1279, 0)},
        RestCase{"windowAcrossTheTopLeavesBottomLeft", QRect(0, 0, 800, 600), 1.0,
                 QRect(0, 0, 800, 477), QPoint(0, 599)},
        RestCase{"windowAtOriginOfFullHdAtScale2LeavesTopRight", QRect(0, 0, 960, 540), 2.0,
                 QRect(0, 0, 672, 477), QPoint(959, 0)},
        RestCase{"narrowScreenAtScale1HasGlxWindowInBottomLeft", QRect(0, 0, 480, 1024), 1.0,
                 QRect(0, 0, 480, 477), std::nullopt},
        RestCase{"narrowScreenAtScale2LeavesBottomLeft", QRect(0, 0, 480, 1024), 2.0,
                 QRect(0, 0, 480, 477), QPoint(0, 1023)},
        RestCase{"secondScreenLeavesItsOwnTopLeft", QRect(1280, 0, 1280, 1024), 1.0,
                 QRect(1506, 166, 672, 477), QPoint(1280, 0)},
        RestCase{"windowFillingTheScreenLeavesNone", QRect(0, 0, 640, 512), 1.0,
                 QRect(0, 0, 640, 512), std::nullopt}),
    [](const testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

} // namespace
