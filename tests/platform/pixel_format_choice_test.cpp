// SPDX-License-Identifier: GPL-3.0-or-later
// Which configuration the view's pixel format request gets: exactly its sizes where the
// display has them, else the closest, judged by double buffering, then colour, then depth.

#include "platform/gl_surface/pixel_format_choice.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::FramebufferSizes;

// The program's request: double-buffered, 24 colour bits, 32 depth bits, nothing else.
platform::PIXELFORMATDESCRIPTOR Request() {
    // Zeroed first, so the alpha, stencil and other sizes not set below ask for nothing.
    platform::PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags =
        platform::PFD_SUPPORT_OPENGL | platform::PFD_DRAW_TO_WINDOW | platform::PFD_DOUBLEBUFFER;
    request.cColorBits = 24;
    request.cDepthBits = 32;
    return request;
}

// The one channel size goes to red, green and blue alike, so 8 here meets a request for 24 colour
// bits.
FramebufferSizes Sizes(bool doubleBuffered, int bitsPerChannel, int alpha, int depth, int stencil,
                       int samples = 0) {
    FramebufferSizes s;
    s.doubleBuffered = doubleBuffered;
    s.red = s.green = s.blue = bitsPerChannel;
    s.alpha = alpha;
    s.depth = depth;
    s.stencil = stencil;
    s.samples = samples;
    return s;
}

// `expected` is an index into `offered`, so the order of the offers is part of each case. `exact`
// is what IsExactly must say of the chosen one.
struct Case {
    std::string name;
    std::vector<FramebufferSizes> offered;
    std::size_t expected;
    bool exact;
};

// Debian 12's software renderer: 32-bit depth exists, with and without alpha.
const FramebufferSizes exact = Sizes(true, 8, 0, 32, 0);
const FramebufferSizes withAlpha = Sizes(true, 8, 8, 32, 0);
// Short of the depth asked for and carrying both extras, so the plain 24-bit one has to win
// against it.
const FramebufferSizes packed = Sizes(true, 8, 8, 24, 8);
const FramebufferSizes plain24 = Sizes(true, 8, 0, 24, 0);
const FramebufferSizes stencil24 = Sizes(true, 8, 0, 24, 8);

// Cases differ in as few sizes as the rule needs. With 32 depth bits asked for, 48 is 16 too many
// and 64 is 32 too many, so 48 wins. Among four offers that all have depth 24, the one without
// alpha and stencil wins, at index 3. The named sizes must stand above this table, since objects
// at namespace scope in one file are initialised from top to bottom.
const std::vector<Case> cases = {
    {"the exact one, wherever it stands", {packed, withAlpha, exact, plain24}, 2, true},
    {"alpha goes before stencil where depth cannot be had",
     {packed, stencil24, Sizes(true, 8, 8, 24, 0), plain24},
     3,
     false},
    {"no 32-bit depth: the deepest below it (Debian 13)",
     {Sizes(true, 8, 0, 16, 0), plain24, Sizes(true, 8, 0, 0, 0)},
     1,
     false},
    {"depth before alpha", {withAlpha, plain24}, 0, false},
    {"more depth than asked beats less", {plain24, Sizes(true, 8, 0, 48, 0)}, 1, false},
    {"of two deeper ones, the nearer",
     {Sizes(true, 8, 0, 64, 0), Sizes(true, 8, 0, 48, 0)},
     1,
     false},
    {"double buffering before colour",
     {Sizes(false, 8, 0, 32, 0), Sizes(true, 5, 0, 32, 0)},
     1,
     false},
    {"colour before depth", {Sizes(true, 5, 0, 32, 0), Sizes(true, 8, 0, 16, 0)}, 1, false},
    {"enough colour before less", {Sizes(true, 10, 0, 32, 0), Sizes(true, 6, 0, 32, 0)}, 0, false},
    {"single-buffered where nothing else is", {Sizes(false, 8, 0, 32, 0)}, 0, false},
    {"no samples before samples", {Sizes(true, 8, 0, 32, 0, 4), exact}, 1, true},
    {"the first of equals", {plain24, plain24}, 0, false},
};

class ClosestConfiguration : public ::testing::TestWithParam<Case> {};

TEST_P(ClosestConfiguration, IsTheOneTheRequestPrefers) {
    const Case& c = GetParam();
    const auto chosen = platform::ClosestConfiguration(c.offered, Request());
    // Ends the test here if nothing was chosen; the lines below dereference the result.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, c.expected) << platform::Describe(c.offered[*chosen]);
    EXPECT_EQ(platform::IsExactly(c.offered[*chosen], Request()), c.exact);
}

INSTANTIATE_TEST_SUITE_P(Offers, ClosestConfiguration, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "depth before alpha" becomes "depth_before_alpha". Two
                             // cases must still differ after this, as names may not repeat.
                             std::string name;
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// With nothing on offer the answer is an empty optional, not index 0.
TEST(ClosestConfigurationOfNone, IsNone) {
    EXPECT_FALSE(platform::ClosestConfiguration({}, Request()).has_value());
}

// The 24 colour bits are the sum of the three channels. Samples are named only in the second text,
// where there are some.
TEST(DescribedConfiguration, NamesEverySizeThatMatters) {
    EXPECT_EQ(platform::Describe(packed),
              "double-buffered, 24 colour bits (8 8 8), alpha 8, depth 24, stencil 8");
    EXPECT_EQ(platform::Describe(Sizes(false, 8, 0, 16, 0, 4)),
              "single-buffered, 24 colour bits (8 8 8), alpha 0, depth 16, stencil 0, 4 samples");
}

} // namespace
