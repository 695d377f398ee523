// SPDX-License-Identifier: GPL-3.0-or-later
// The fog the program sets, measured the way a conformance test would: a flat quad square to
// the view axis at a known eye distance, a pixel of it compared with the program's own fog
// factor, the one the fog curve and the probe show.

#include "test_main.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QTest>
#include <cmath>
#include <memory>

using probe::Rgb;

// Draws a quad of one colour at a known eye distance under a given fog and compares one pixel with
// the colour that fog::FogFactor and fog::Fogged predict. Both tests end in CheckQuad, which sets
// the fog, draws through DrawQuadAt and compares channel by channel. The first test reads the
// centre, where depth and straight distance are equal; the second reads a pixel off the axis,
// where they differ, to show that depth is what counts. All rows share the view opened in
// initTestCase.
class FogEquationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation_data();
    void centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation();
    void fogGoesByDepthAlongTheViewAxisNotByStraightDistance_data();
    void fogGoesByDepthAlongTheViewAxisNotByStraightDistance();

private:
    // Draws the quad in `colour` at eye distance `distance` over a clear that no case
    // expects, reads the pixel `offset` (a fraction of the half side, 0 for the centre) up and
    // right of the centre and puts back what it changed.
    void DrawQuadAt(double distance, const fog::TFogColor& color, Rgb& pixel, double offset = 0);
    // Draws the quad under `fog` and checks the pixel against the fog factor at `factorAt`.
    void CheckQuad(const fog::FogState& fog, platform::TColor quadColor, double distance,
                   double offset, double factorAt);

    std::unique_ptr<TestView> view_;
};

void FogEquationTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void FogEquationTest::cleanupTestCase() {
    view_.reset();
}

// The pixel goes out through a reference because QCOMPARE leaves with a plain return, which needs
// a void function.
void FogEquationTest::DrawQuadAt(double distance, const fog::TFogColor& color, Rgb& pixel,
                                 double offset) {
    std::array<GLfloat, 16> modelview{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    pixel = probe::QuadPixel(view_->Side(), distance, color, offset);
    std::array<GLfloat, 16> modelviewAfter{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
    // The matrices are compared exactly, so a quad that left its own transform behind would fail
    // here instead of disturbing the rows after it.
    QCOMPARE(modelviewAfter, modelview);
}

void FogEquationTest::centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<uint>("fogColor");
    QTest::addColumn<uint>("quadColor");
    QTest::addColumn<double>("distance");

    const uint black = platform::clBlack;
    const uint white = platform::clWhite;
    // QTest requires each streamed value to have its column's type. The lambda's parameters take
    // care of that: the plain 0 and 10 in the calls below become float.
    const auto row = [](const char* name, int mode, float density, float start, float end,
                        uint fogColor, uint quadColor, double distance) {
        QTest::newRow(name) << mode << density << start << end << fogColor << quadColor
                            << distance;
    };

    // White on black makes each channel 255 times the fog factor. Here that is exp(-0.35 * 1.5),
    // about 0.592, so a grey near 151.
    row("exp 0.35 close by", GL_EXP, 0.35f, 0, 10, black, white, 1.5);
    row("exp 0.35 at 3", GL_EXP, 0.35f, 0, 10, black, white, 3.0);
    row("exp 0.35 at 6", GL_EXP, 0.35f, 0, 10, black, white, 6.0);
    row("exp 0.1 far away", GL_EXP, 0.1f, 0, 10, black, white, 20.0);
    row("exp 1 at 2", GL_EXP, 1.0f, 0, 10, black, white, 2.0);
    row("exp density 0 leaves the colour", GL_EXP, 0.0f, 0, 10, black, white, 10.0);
    // If start and end counted, a quad at 4 would lie before the fog's start and stay white; by
    // density alone the factor is exp(-0.8), about 0.45.
    row("exp ignores start and end", GL_EXP, 0.2f, 50, 60, black, white, 4.0);

    // Squaring the product makes near fog thinner than under GL_EXP: 0.525 squared is 0.276, and
    // the factor is about 0.76 instead of 0.59.
    row("exp2 0.35 close by", GL_EXP2, 0.35f, 0, 10, black, white, 1.5);
    row("exp2 0.35 at 3", GL_EXP2, 0.35f, 0, 10, black, white, 3.0);
    row("exp2 0.35 at 5", GL_EXP2, 0.35f, 0, 10, black, white, 5.0);
    row("exp2 0.05 far away", GL_EXP2, 0.05f, 0, 10, black, white, 20.0);
    row("exp2 density 0 leaves the colour", GL_EXP2, 0.0f, 0, 10, black, white, 30.0);

    // The linear factor is (end - distance) / (end - start), here (10 - 2.5) / 10 = 0.75.
    row("linear 0 to 10 at a quarter", GL_LINEAR, 0.35f, 0, 10, black, white, 2.5);
    row("linear 0 to 10 halfway", GL_LINEAR, 0.35f, 0, 10, black, white, 5.0);
    row("linear 0 to 10 at three quarters", GL_LINEAR, 0.35f, 0, 10, black, white, 7.5);
    row("linear 10 to 30 halfway", GL_LINEAR, 0.35f, 10, 30, black, white, 20.0);
    // (20 - 2) / 15 is 1.2, which is clamped to 1, so the quad keeps its colour. The next row
    // gives a negative factor, clamped to 0.
    row("linear before its start is clear", GL_LINEAR, 0.35f, 5, 20, black, white, 2.0);
    row("linear beyond its end is all fog", GL_LINEAR, 0.35f, 5, 20, black, white, 30.0);
    row("linear from a negative start", GL_LINEAR, 0.35f, -10, 10, black, white, 5.0);
    row("linear with start beyond end", GL_LINEAR, 0.35f, 10, 0, black, white, 2.0);
    row("linear ignores density", GL_LINEAR, 0.0f, 0, 10, black, white, 5.0);
    // With start and end swapped both differences are negative: (10 - 15) / (10 - 20) = 0.5. At 25
    // the result is 1.5, clamped to clear, and at 5 it is -0.5, clamped to all fog.
    row("linear with start beyond end grows clearer", GL_LINEAR, 0.35f, 20, 10, black, white, 15.0);
    row("linear with start beyond end, past the start", GL_LINEAR, 0.35f, 20, 10, black, white,
        25.0);
    row("linear with start beyond end, before the end", GL_LINEAR, 0.35f, 20, 10, black, white,
        5.0);
    // (-10 - 5) / (-10 - 0) is 1.5, clamped to clear. With start -20 and end -10, two rows down,
    // (-10 - 5) / 10 is negative and the quad is all fog.
    row("linear from 0 to a negative end is clear", GL_LINEAR, 0.35f, 0, -10, black, white, 5.0);
    row("linear with both negative, clear beyond", GL_LINEAR, 0.35f, -10, -20, black, white, 5.0);
    row("linear with both negative, start nearer", GL_LINEAR, 0.35f, -20, -10, black, white, 5.0);
    // Start = end divides by zero; what the driver makes of it is pinned here.
    row("linear start = end, well before", GL_LINEAR, 0.35f, 10, 10, black, white, 5.0);
    // The expected value still comes from fog::FogFactor, so these rows tie that function to what
    // the driver draws just past the shared distance as well as far from it.
    row("linear start = end, a quarter past", GL_LINEAR, 0.35f, 10, 10, black, white, 10.25);
    row("linear start = end, three quarters past", GL_LINEAR, 0.35f, 10, 10, black, white, 10.75);
    row("linear start = end, well beyond", GL_LINEAR, 0.35f, 10, 10, black, white, 20.0);
    row("linear start = end = 0", GL_LINEAR, 0.35f, 0, 0, black, white, 5.0);
    row("linear start = end, both negative", GL_LINEAR, 0.35f, -5, -5, black, white, 2.0);
    row("exp2 density 1 at 1,5", GL_EXP2, 1.0f, 0, 10, black, white, 1.5);
    row("exp2 density 1 is all fog by 3", GL_EXP2, 1.0f, 0, 10, black, white, 3.0);
    row("exp density 1 far away is all fog", GL_EXP, 1.0f, 0, 10, black, white, 8.0);
    // Plain arithmetic has no answer here, as infinity over infinity is NaN; fog::FogFactor has to
    // return what the driver shows.
    row("linear with an infinite end", GL_LINEAR, 0.35f, 0, HUGE_VALF, black, white, 5.0);

    // Three different blends reveal swapped channels. The factor is exp(-0.64), about 0.527, so
    // red is 255 * 0.527 + 51 * 0.473, about 159, while blue, absent from the quad, is 153 *
    // 0.473, about 72.
    row("exp2 coloured quad in coloured fog", GL_EXP2, 0.2f, 0, 10, platform::RGB(0x33, 0x66, 0x99),
        platform::RGB(0xFF, 0x80, 0x00), 4.0);
    row("linear red quad in white fog", GL_LINEAR, 0.35f, 0, 10, white, platform::RGB(0xFF, 0, 0),
        4.0);
    row("exp blue quad in green fog", GL_EXP, 0.35f, 0, 10, platform::RGB(0, 0xFF, 0),
        platform::RGB(0, 0, 0xFF), 3.0);
    row("linear beyond its end is the fog colour", GL_LINEAR, 0.35f, 5, 20,
        platform::RGB(0x33, 0x66, 0x99), white, 30.0);
}

void FogEquationTest::centreOfAQuadAtKnownDistanceIsFoggedByTheModesEquation() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColor);
    QFETCH(uint, quadColor);
    QFETCH(double, distance);

    const fog::FogState fog{mode, density, start, end, fog::FogColorOf(fogColor)};
    // The distance is passed twice: once to place the quad and once as the point where the fog
    // factor is taken.
    CheckQuad(fog, quadColor, distance, 0.0, distance);
}

void FogEquationTest::fogGoesByDepthAlongTheViewAxisNotByStraightDistance_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("offset");
    // Eight tenths of the way to the corner the straight distance is half as far again as
    // the depth, which these curves tell apart by far more than a rounding step.
    QTest::newRow("exp2 at 5") << int{GL_EXP2} << 5.0 << 0.8;
    QTest::newRow("linear at 4") << int{GL_LINEAR} << 4.0 << 0.8;
    QTest::newRow("exp at 3") << int{GL_EXP} << 3.0 << 0.8;
}

void FogEquationTest::fogGoesByDepthAlongTheViewAxisNotByStraightDistance() {
    QFETCH(int, mode);
    QFETCH(double, distance);
    QFETCH(double, offset);
    const fog::FogState fog{mode, 0.2f, 0.0f, 10.0f, fog::FogColorOf(platform::clBlack)};
    // The pixel's point lies offset * distance to the right and as far up, which takes the half
    // side of the view to equal the distance. For 5 and 0.8 the straight distance is 5 *
    // sqrt(2.28), about 7.55.
    const double straight = distance * std::sqrt(1.0 + 2.0 * offset * offset);
    // This makes sure the row can tell the two apart: a factor difference of 0.05 is almost 13
    // steps of 255, well beyond the 2 that CheckQuad allows.
    QVERIFY(std::abs(fog::FogFactor(fog, straight) - fog::FogFactor(fog, distance)) > 0.05);
    CheckQuad(fog, platform::clWhite, distance, offset, distance);
}

void FogEquationTest::CheckQuad(const fog::FogState& fog, platform::TColor quadColor,
                                double distance, double offset, double factorAt) {
    view_->SetFog(fog);
    const fog::TFogColor quad = fog::FogColorOf(quadColor);
    Rgb got;
    DrawQuadAt(distance, quad, got, offset);
    // A failed QCOMPARE inside DrawQuadAt returns only from DrawQuadAt, so the failure has to be
    // asked for here before going on to the pixel.
    if (QTest::currentTestFailed())
        return;

    const double f = fog::FogFactor(fog, factorAt);
    const fog::Rgb01 want01 = fog::Fogged({quad.red, quad.green, quad.blue}, fog.fogColor, f);
    const std::array<double, 3> want = {255.0 * want01[0], 255.0 * want01[1], 255.0 * want01[2]};
    const int channels[3] = {got.red, got.green, got.blue};
    for (std::size_t c = 0; c < 3; ++c) {
        // The pixel holds whole steps while the expected value is left unrounded, so up to half a
        // step of the allowed 2 is plain rounding.
        QVERIFY2(std::abs(channels[c] - want[c]) <= 2.0,
                 qPrintable(QStringLiteral("got %1, expected (%2, %3, %4) at fog factor %5")
                                .arg(QString::fromLatin1(probe::Describe(got)))
                                .arg(want[0], 0, 'f', 1)
                                .arg(want[1], 0, 'f', 1)
                                .arg(want[2], 0, 'f', 1)
                                .arg(f, 0, 'f', 4)));
    }
}

BRUMALIS_TEST_MAIN(FogEquationTest)
#include "fog_equation_test.moc"
