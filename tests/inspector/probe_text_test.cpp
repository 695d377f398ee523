// SPDX-License-Identifier: GPL-3.0-or-later
// The probe's findings as a learner works them out by hand: for each channel the fog factor
// times the face's colour plus the rest times the fog's colour, in 0…1 and in the buffer's
// 0…255, beside the frame's value. The expected rows below were worked out with pencil and
// paper from the fog equation, not taken from the program.

#include "inspector/probe_text.h"
#include "text/decimal_text.h"
#include "view/fog_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    view::FogState fog;
    std::optional<view::FaceHit> hit; // none over the background
    bool overView;                    // false: the pointer is elsewhere, there is no sample
    view::Bytes read;                 // what the frame holds there
    const char* where;
    std::vector<std::string> rows; // after the heading
};

constexpr view::TFogColor kBlack{0, 0, 0};
// 0x80 as the colour chooser gives it.
constexpr view::TFogColor kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
constexpr view::TFogColor kTeal{0x20 / 255.0f, 0x90 / 255.0f, 0xA0 / 255.0f};
constexpr int kCyan = 3;
constexpr int kYellow = 1;
constexpr int kRed = 5;

std::optional<view::ProbeSample> SampleOf(const Case& c) {
    if (!c.overView)
        return std::nullopt;
    view::ProbeSample sample;
    if (c.hit) {
        sample.eyeDistance = c.hit->eyeDistance;
        sample.f = view::FogFactor(c.fog, c.hit->eyeDistance);
    }
    sample.hit = c.hit;
    sample.blend = view::BlendAt(c.fog, c.hit);
    sample.read = c.read;
    sample.predicted = view::PredictedColour(c.fog, c.hit);
    return sample;
}

class ProbeText : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { SetDecimalSeparator(','); }
};

TEST_P(ProbeText, WorksThePixelOut) {
    const Case& c = GetParam();
    const std::optional<view::ProbeSample> sample = SampleOf(c);
    EXPECT_EQ(inspector::ProbeWhereLine(sample).toStdString(), c.where);
    const QStringList rows = inspector::BlendRows(sample);
    if (c.rows.empty()) {
        EXPECT_TRUE(rows.isEmpty());
        return;
    }
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], inspector::BlendHeading());
    for (std::size_t i = 0; i < c.rows.size(); ++i)
        EXPECT_EQ(rows[static_cast<qsizetype>(i + 1)].toStdString(), c.rows[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, ProbeText,
    testing::Values(
        Case{"awayFromTheView", view::kDefaultFog, std::nullopt, false, {}, "Zeiger: nicht über der Ansicht", {}},
        // Linear from 0 to 20: at z = 8, f = 12/20 = 0,6; grey is 128/255 = 0,502.
        Case{"cyanInLinearGreyFog",
             {GL_LINEAR, 0.35f, 0.0f, 20.0f, kGrey},
             view::FaceHit{1, kCyan, 8.0},
             true,
             {51, 204, 204},
             "Zeiger: z = 8,0, f = 0,600, Würfel 2 links, cyan",
             {"R\t0,600 · 0 + 0,400 · 0,502 = 0,201\t51,2\t51",
              "G\t0,600 · 1 + 0,400 · 0,502 = 0,801\t204,2\t204",
              "B\t0,600 · 1 + 0,400 · 0,502 = 0,801\t204,2\t204"}},
        // exp with density 0.1 at z = 10: f = e^-1 = 0,368; black fog adds nothing.
        Case{"yellowInExpBlackFogOnTheRight",
             {GL_EXP, 0.1f, 0.0f, 10.0f, kBlack},
             view::FaceHit{8, kYellow, 10.0},
             true,
             {94, 94, 0},
             "Zeiger: z = 10,0, f = 0,368, Würfel 2 rechts, gelb",
             {"R\t0,368 · 1 + 0,632 · 0 = 0,368\t93,8\t94",
              "G\t0,368 · 1 + 0,632 · 0 = 0,368\t93,8\t94",
              "B\t0,368 · 0 + 0,632 · 0 = 0,000\t0,0\t0"}},
        // Nearer than the start: no fog at all, the face's own colour.
        Case{"redBeforeTheStart",
             {GL_LINEAR, 0.35f, 5.0f, 10.0f, kTeal},
             view::FaceHit{0, kRed, 3.0},
             true,
             {255, 0, 0},
             "Zeiger: z = 3,0, f = 1,000, Würfel 1 links, rot",
             {"R\t1,000 · 1 + 0,000 · 0,125 = 1,000\t255,0\t255",
              "G\t1,000 · 0 + 0,000 · 0,565 = 0,000\t0,0\t0",
              "B\t1,000 · 0 + 0,000 · 0,627 = 0,000\t0,0\t0"}},
        // The background is cleared to the fog colour and not fogged.
        Case{"background",
             {GL_EXP2, 0.35f, 0.0f, 10.0f, kTeal},
             std::nullopt,
             true,
             {32, 144, 160},
             "Zeiger: Hintergrund",
             {"R\tC_Nebel = 0,125\t32,0\t32", "G\tC_Nebel = 0,565\t144,0\t144",
              "B\tC_Nebel = 0,627\t160,0\t160"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
