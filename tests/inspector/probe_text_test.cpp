// SPDX-License-Identifier: GPL-3.0-or-later
// The probe's findings as a learner works them out by hand: for each channel the fog factor
// times the face's colour plus the rest times the fog's colour, in 0…1 and in the buffer's
// 0…255, beside the frame's value. The expected rows below were worked out with pencil and
// paper from the fog equation, not taken from the program.

#include "inspector/probe_text.h"
#include "text/decimal_text.h"
#include "fog/fog_values.h"

#include <GL/gl.h>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    fog::FogState fog;
    std::optional<fog::FaceHit> hit; // none over the background
    bool overView;                    // false: the pointer is elsewhere, there is no sample
    fog::Bytes read;                 // what the frame holds there
    const char* where;
    std::vector<std::string> rows; // after the heading
};

constexpr fog::TFogColor kBlack{0, 0, 0};
// 0x80 as the colour chooser gives it.
constexpr fog::TFogColor kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f};
constexpr fog::TFogColor kTeal{0x20 / 255.0f, 0x90 / 255.0f, 0xA0 / 255.0f};
constexpr int kCyan = 3;
constexpr int kYellow = 1;
constexpr int kRed = 5;

std::optional<fog::ProbeSample> SampleOf(const Case& c) {
    if (!c.overView)
        return std::nullopt;
    fog::ProbeSample sample;
    if (c.hit) {
        sample.eyeDistance = c.hit->eyeDistance;
        sample.f = fog::FogFactor(c.fog, c.hit->eyeDistance);
    }
    sample.hit = c.hit;
    sample.blend = fog::BlendAt(c.fog, c.hit);
    sample.read = c.read;
    sample.predicted = fog::PredictedColor(c.fog, c.hit);
    return sample;
}

class ProbeText : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { text::SetDecimalSeparator(','); }
};

TEST_P(ProbeText, WorksThePixelOut) {
    const Case& c = GetParam();
    const std::optional<fog::ProbeSample> sample = SampleOf(c);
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
        Case{"awayFromTheView", fog::kDefaultFog, std::nullopt, false, {}, "Zeiger: nicht über der Ansicht", {}},
        // Linear from 0 to 20: at z = 8, f = 12/20 = 0,6; grey is 128 of 255.
        Case{"cyanInLinearGreyFog",
             {GL_LINEAR, 0.35f, 0.0f, 20.0f, kGrey},
             fog::FaceHit{1, kCyan, 8.0},
             true,
             {51, 204, 204},
             "Zeiger: z = 8,0, f = 0,600, Würfel 2 links, cyan",
             {"R\t0,6000·0 + 0,4000·128 = 51,20 → 51\t51",
              "G\t0,6000·255 + 0,4000·128 = 204,20 → 204\t204",
              "B\t0,6000·255 + 0,4000·128 = 204,20 → 204\t204"}},
        // exp with density 0.1 at z = 10: f = e^-1 = 0,36788; black fog adds nothing, and
        // 0,3679 · 255 = 93,8145.
        Case{"yellowInExpBlackFogOnTheRight",
             {GL_EXP, 0.1f, 0.0f, 10.0f, kBlack},
             fog::FaceHit{8, kYellow, 10.0},
             true,
             {94, 94, 0},
             "Zeiger: z = 10,0, f = 0,368, Würfel 2 rechts, gelb",
             {"R\t0,3679·255 + 0,6321·0 = 93,81 → 94\t94",
              "G\t0,3679·255 + 0,6321·0 = 93,81 → 94\t94",
              "B\t0,3679·0 + 0,6321·0 = 0,00 → 0\t0"}},
        // Nearer than the start: no fog at all, the face's own colour.
        Case{"redBeforeTheStart",
             {GL_LINEAR, 0.35f, 5.0f, 10.0f, kTeal},
             fog::FaceHit{0, kRed, 3.0},
             true,
             {255, 0, 0},
             "Zeiger: z = 3,0, f = 1,000, Würfel 1 links, rot",
             {"R\t1,0000·255 + 0,0000·32 = 255,00 → 255\t255",
              "G\t1,0000·0 + 0,0000·144 = 0,00 → 0\t0",
              "B\t1,0000·0 + 0,0000·160 = 0,00 → 0\t0"}},
        // The background is cleared to the fog colour and not fogged.
        Case{"background",
             {GL_EXP2, 0.35f, 0.0f, 10.0f, kTeal},
             std::nullopt,
             true,
             {32, 144, 160},
             "Zeiger: Hintergrund",
             {"R\tC_Nebel = 32,00 → 32\t32", "G\tC_Nebel = 144,00 → 144\t144",
              "B\tC_Nebel = 160,00 → 160\t160"}},
        // Linear from 0 to 25,5 at z = 3,354: 255 · f = 255 · 22,146/25,5 = 221,46, which the
        // frame stores as 221, not as the 222 that "221,5" would suggest; f to four places,
        // 0,8685, gives 221,4675.
        Case{"storedAsTheNearestStep",
             {GL_LINEAR, 0.35f, 0.0f, 25.5f, kBlack},
             fog::FaceHit{0, kYellow, 3.354},
             true,
             {221, 221, 0},
             "Zeiger: z = 3,4, f = 0,868, Würfel 1 links, gelb",
             {"R\t0,8685·255 + 0,1315·0 = 221,47 → 221\t221",
              "G\t0,8685·255 + 0,1315·0 = 221,47 → 221\t221",
              "B\t0,8685·0 + 0,1315·0 = 0,00 → 0\t0"}},
        // At z = 17,05049 the same fog gives 255 · f = 84,4951, stored as 84. f to its nearest
        // four places, 0,3314, would give 84,507 and the step 85; its other neighbour, 0,3313,
        // gives 84,4815, on the frame's side of the half step.
        Case{"justBelowHalfAStep",
             {GL_LINEAR, 0.35f, 0.0f, 25.5f, kBlack},
             fog::FaceHit{0, kYellow, 17.05049},
             true,
             {84, 84, 0},
             "Zeiger: z = 17,1, f = 0,331, Würfel 1 links, gelb",
             {"R\t0,3313·255 + 0,6687·0 = 84,48 → 84\t84",
              "G\t0,3313·255 + 0,6687·0 = 84,48 → 84\t84",
              "B\t0,3313·0 + 0,6687·0 = 0,00 → 0\t0"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A number as the probe writes it, "0,8685" or "1", as a whole count of its last place.
struct Written {
    long long units = 0;
    int decimals = 0;
};

std::optional<Written> ReadWritten(const QString& text) {
    static const QRegularExpression kNumber(QStringLiteral("^(\\d+)(?:,(\\d+))?$"));
    const QRegularExpressionMatch m = kNumber.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString digits = m.captured(1) + m.captured(2);
    return Written{digits.toLongLong(), static_cast<int>(m.captured(2).size())};
}

long long Scaled(const Written& w, int decimals) {
    long long units = w.units;
    for (int i = w.decimals; i < decimals; ++i)
        units *= 10;
    return units;
}

// `exact`, a count of 10^-from, rounded half up to 10^-to.
long long RoundedTo(long long exact, int from, int to) {
    long long scale = 1;
    for (int i = to; i < from; ++i)
        scale *= 10;
    return (exact + scale / 2) / scale;
}

double ValueOf(const Written& w) {
    return static_cast<double>(w.units) / std::pow(10.0, w.decimals);
}

// How far the true number can lie from what is written.
double HalfOfLastPlace(const Written& w) {
    return 0.5 / std::pow(10.0, w.decimals);
}

struct WrittenRow {
    QString text;
    std::optional<fog::ProbeSample> sample;
    std::size_t channel;
};

// Every row the probe writes for these fogs, fog colours, faces and distances.
std::vector<WrittenRow> EveryRow() {
    const fog::FogState fogs[] = {
        {GL_EXP2, 0.35f, 0, 10, {}},   {GL_EXP2, 0.1f, 0, 10, {}},      {GL_EXP2, 0.8f, 0, 10, {}},
        {GL_EXP, 0.35f, 0, 10, {}},    {GL_EXP, 0.05f, 0, 10, {}},      {GL_LINEAR, 0.35f, 0, 10, {}},
        {GL_LINEAR, 0.35f, 5, 30, {}}, {GL_LINEAR, 0.35f, 0, 25.5f, {}},
    };
    const fog::TFogColor colors[] = {
        kBlack, kGrey, kTeal, {0x40 / 255.0f, 0x80 / 255.0f, 0xC0 / 255.0f},
        {1.0f, 1.0f, 1.0f}, {0x0B / 255.0f, 0xF5 / 255.0f, 0x63 / 255.0f},
    };
    std::vector<WrittenRow> rows;
    for (fog::FogState fog : fogs) {
        for (const fog::TFogColor& color : colors) {
            fog.fogColor = color;
            for (int face = 0; face < 6; ++face) {
                for (double z = 1.0; z < 40.0; z += 0.0371) {
                    const Case c{"", fog, fog::FaceHit{3, face, z}, true, {}, "", {}};
                    const std::optional<fog::ProbeSample> sample = SampleOf(c);
                    const QStringList texts = inspector::BlendRows(sample);
                    for (std::size_t channel = 0; channel < 3; ++channel)
                        rows.push_back(
                            {texts.value(static_cast<qsizetype>(channel + 1)), sample, channel});
                }
            }
        }
    }
    return rows;
}

// A blend row's numbers, as written: "R\t0,8685·255 + 0,1315·0 = 221,47 → 221\t221". A
// column of 0…255 of its own, and spaces around the dots, are read as well.
struct BlendNumbers {
    Written f, surface, rest, fog, sum;
    std::optional<int> step;
};

std::optional<BlendNumbers> ReadBlendRow(const QString& row) {
    static const QRegularExpression kBlendRow(QStringLiteral(
        "^[RGB]\\t(\\S+) ?· ?(\\S+) \\+ (\\S+) ?· ?(\\S+) = (\\S+)(?: → (\\d+))?(?:\\t\\S+)?\\t\\d+$"));
    const QRegularExpressionMatch m = kBlendRow.match(row);
    if (!m.hasMatch())
        return std::nullopt;
    std::array<Written, 5> n{};
    for (int i = 0; i < 5; ++i) {
        const std::optional<Written> w = ReadWritten(m.captured(i + 1));
        if (!w)
            return std::nullopt;
        n[static_cast<std::size_t>(i)] = *w;
    }
    BlendNumbers numbers{n[0], n[1], n[2], n[3], n[4], std::nullopt};
    if (m.hasCaptured(6))
        numbers.step = m.captured(6).toInt();
    return numbers;
}

// Redone by hand from what each row shows: f and the rest add up to 1, and the two products,
// added at their full length and rounded to the sum's places, give the written sum.
TEST(ProbeArithmetic, EveryWrittenSumRedoneFromItsWrittenTermsGivesTheWrittenResult) {
    text::SetDecimalSeparator(',');
    const std::vector<WrittenRow> rows = EveryRow();
    ASSERT_GT(rows.size(), 100000u);
    for (const WrittenRow& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const std::optional<BlendNumbers> n = ReadBlendRow(row.text);
        ASSERT_TRUE(n);
        const int termPlaces = std::max(n->f.decimals, n->rest.decimals);
        ASSERT_EQ(Scaled(n->f, termPlaces) + Scaled(n->rest, termPlaces),
                  Scaled({1, 0}, termPlaces));
        const int places =
            std::max(n->f.decimals + n->surface.decimals, n->rest.decimals + n->fog.decimals);
        const long long exact =
            Scaled({n->f.units * n->surface.units, n->f.decimals + n->surface.decimals}, places) +
            Scaled({n->rest.units * n->fog.units, n->rest.decimals + n->fog.decimals}, places);
        ASSERT_EQ(RoundedTo(exact, places, n->sum.decimals), n->sum.units);
    }
}

// And what the rows stand for: the terms are the true ones to their last place, the colours
// in steps of 255, the sum the true blend to its hundredths and the terms' rounding, and it
// rounds to the step beside it, which is the step the frame should hold.
TEST(ProbeArithmetic, EveryRowShowsTheBlendInStepsAndTheStepTheFrameStores) {
    text::SetDecimalSeparator(',');
    for (const WrittenRow& row : EveryRow()) {
        SCOPED_TRACE(row.text.toStdString());
        const std::optional<BlendNumbers> n = ReadBlendRow(row.text);
        ASSERT_TRUE(n);
        const fog::FogBlend& blend = *row.sample->blend;
        const std::size_t c = row.channel;
        // f may be written to either neighbour within its last place (see BlendEquation).
        ASSERT_LT(std::abs(ValueOf(n->f) - blend.f), 2.0 * HalfOfLastPlace(n->f));
        ASSERT_NEAR(ValueOf(n->surface), 255.0 * blend.surface[c], HalfOfLastPlace(n->surface));
        ASSERT_NEAR(ValueOf(n->fog), 255.0 * blend.fog[c], HalfOfLastPlace(n->fog));
        // To the hundredth, or in full where the hundredths would read as the next step.
        if (n->sum.decimals != 2) {
            ASSERT_GT(n->sum.decimals, 2);
            const long long hundredths = RoundedTo(n->sum.units, n->sum.decimals, 2);
            ASSERT_NE(RoundedTo(hundredths, 2, 0), RoundedTo(n->sum.units, n->sum.decimals, 0));
        }
        const double value255 =
            255.0 * (blend.f * blend.surface[c] + (1.0 - blend.f) * blend.fog[c]);
        ASSERT_NEAR(ValueOf(n->sum), value255,
                    2.0 * HalfOfLastPlace(n->f) * std::abs(ValueOf(n->surface) - ValueOf(n->fog)) +
                        HalfOfLastPlace(n->sum) + 1e-9);
        ASSERT_TRUE(n->step) << "no step the frame stores";
        ASSERT_EQ(RoundedTo(n->sum.units, n->sum.decimals, 0), *n->step);
        ASSERT_EQ(*n->step, row.sample->predicted[c]);
    }
}

// Over the background the row is the fog colour in steps, as the frame holds it.
TEST(ProbeArithmetic, TheBackgroundIsTheFogColorInSteps) {
    text::SetDecimalSeparator(',');
    for (const fog::TFogColor& color : {kBlack, kGrey, kTeal}) {
        const fog::FogState fog{GL_EXP2, 0.35f, 0, 10, color};
        const Case c{"", fog, std::nullopt, true, {}, "", {}};
        const std::optional<fog::ProbeSample> sample = SampleOf(c);
        const QStringList rows = inspector::BlendRows(sample);
        ASSERT_EQ(rows.size(), 4);
        for (std::size_t channel = 0; channel < 3; ++channel) {
            const int step = sample->predicted[channel];
            EXPECT_EQ(rows[static_cast<qsizetype>(channel + 1)].section(QLatin1Char('\t'), 1, 1),
                      QStringLiteral("C_Nebel = %1,00 → %1").arg(step));
        }
    }
}

} // namespace

// The pixel's two distances, worked out by hand for points in threes, fours and fives: the
// planar |z| and the radial r, f for each to four places, the one the view uses marked.
struct DistanceCase {
    const char* name;
    fog::FogState fog;
    fog::DistanceMode mode;
    fog::EyeVector point;
    std::vector<std::string> lines;
};

const DistanceCase kDistanceCases[] = {
    // Linear 0 to 20: f = (20 − 4) / 20 = 0,8 at |z| = 4 and (20 − 5) / 20 = 0,75 at r = 5.
    {"planar, linear", {GL_LINEAR, 0, 0, 20, {}}, fog::DistanceMode::EyePlaneAbsolute,
     {3, 0, -4}, {"Ebene |z| = 4,00 → f = 0,8000 (verwendet)", "Radial r = 5,00 → f = 0,7500"}},
    {"radial, linear", {GL_LINEAR, 0, 0, 20, {}}, fog::DistanceMode::EyeRadial, {3, 0, -4},
     {"Ebene |z| = 4,00 → f = 0,8000", "Radial r = 5,00 → f = 0,7500 (verwendet)"}},
    // e^-(0,1 · 6) = 0,5488 at |z| = 6 and e^-(0,1 · 7) = 0,4966 at r = 7.
    {"radial, exp", {GL_EXP, 0.1f, 0, 10, {}}, fog::DistanceMode::EyeRadial, {-2, -3, -6},
     {"Ebene |z| = 6,00 → f = 0,5488", "Radial r = 7,00 → f = 0,4966 (verwendet)"}},
    // z_e = −4 itself: e^(0,1 · 4) clamped to 1.
    {"signed plane, exp", {GL_EXP, 0.1f, 0, 10, {}}, fog::DistanceMode::EyePlane, {3, 0, -4},
     {"Ebene z = -4,00 → f = 1,0000 (verwendet)", "Radial r = 5,00 → f = 0,6065"}},
    // e^-(0,35 · 2)² = e^-0,49 = 0,6126 at |z| = 2; e^-(0,35 · 3)² = e^-1,1025 = 0,3320 at r = 3.
    {"planar, exp2", fog::kDefaultFog, fog::DistanceMode::EyePlaneAbsolute, {1, 2, -2},
     {"Ebene |z| = 2,00 → f = 0,6126 (verwendet)", "Radial r = 3,00 → f = 0,3320"}},
};

TEST(ProbeDistances, BothDistancesWithTheOneTheViewUsesMarked) {
    text::SetDecimalSeparator(',');
    for (const DistanceCase& c : kDistanceCases) {
        fog::ProbeSample sample;
        sample.distances = fog::DistancesAt(c.fog, c.mode, c.point);
        sample.eyeDistance = std::abs(c.point.z);
        const QStringList lines = inspector::ProbeDistanceLines(sample);
        ASSERT_EQ(lines.size(), 2) << c.name;
        EXPECT_EQ(lines[0].toStdString(), c.lines[0]) << c.name;
        EXPECT_EQ(lines[1].toStdString(), c.lines[1]) << c.name;
    }
    // Nothing over the background, nothing away from the view.
    fog::ProbeSample background;
    EXPECT_TRUE(inspector::ProbeDistanceLines(background).isEmpty());
    EXPECT_TRUE(inspector::ProbeDistanceLines(std::nullopt).isEmpty());
}
