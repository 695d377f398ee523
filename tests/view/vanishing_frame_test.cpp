// SPDX-License-Identifier: GPL-3.0-or-later
// Where the curve window says surfaces vanish, held against the frames the driver draws: a
// surface of the largest contrast there is, filling the view at one eye distance, leaves no
// pixel that differs from the fog colour at the marked distance and beyond it, and some just
// before it. A surface of less contrast vanishes sooner, where its own contrast says.

#include "fog_contrast.h"
#include "test_main.h"
#include "fog/fog_curve.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The mark is rounded to a tenth past the edge, so a tenth before it the surface still shows.
constexpr double kTenth = 0.1;

} // namespace

class VanishingFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aFullContrastSurfaceIsGoneFromTheMarkOn_data();
    void aFullContrastSurfaceIsGoneFromTheMarkOn();
    void lessContrastVanishesWhereItsOwnContrastSays_data();
    void lessContrastVanishesWhereItsOwnContrastSays();

private:
    // The pixels of the whole view, differing from `fogColour`, with a quad in `colour`
    // filling it square to the view axis at eye distance `distance`, drawn over a clear that
    // no fog gives, so that a pixel the quad missed counts as well.
    int PixelsUnlikeTheFog(double distance, const fog::TFogColor& color,
                           const fog::TFogColor& fogColor);
    // Checks each of `distances` for whether any pixel still shows the quad.
    void Check(const fog::FogState& fog, const fog::TFogColor& quad,
               const std::vector<double>& gone, const std::vector<double>& showing);

    std::unique_ptr<TestView> view_;
};

void VanishingFrameTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void VanishingFrameTest::cleanupTestCase() {
    view_.reset();
}

int VanishingFrameTest::PixelsUnlikeTheFog(double distance, const fog::TFogColor& color,
                                           const fog::TFogColor& fogColor) {
    probe::DrawQuadAcross(distance, color);
    const int side = view_->Side();
    const QImage frame = ReadBackBuffer(side, side);
    const probe::Rgb fog = probe::ToBytes(fogColor);
    int unlike = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            unlike += probe::PixelAt(frame, x, y) == fog ? 0 : 1;
    return unlike;
}

void VanishingFrameTest::Check(const fog::FogState& fog, const fog::TFogColor& quad,
                               const std::vector<double>& gone,
                               const std::vector<double>& showing) {
    view_->SetFog(fog);
    const int all = view_->Side() * view_->Side();
    for (const double z : gone) {
        const int unlike = PixelsUnlikeTheFog(z, quad, fog.fogColor);
        QVERIFY2(unlike == 0, qPrintable(QStringLiteral("at z = %1, 255 · f = %2: %3 pixels "
                                                        "still differ from the fog colour")
                                             .arg(z)
                                             .arg(255.0 * fog::FogFactor(fog, z))
                                             .arg(unlike)));
    }
    for (const double z : showing) {
        const int unlike = PixelsUnlikeTheFog(z, quad, fog.fogColor);
        QVERIFY2(unlike > 0, qPrintable(QStringLiteral("at z = %1, 255 · f = %2: none of %4 "
                                                       "pixels shows the surface (%3)")
                                            .arg(z)
                                            .arg(255.0 * fog::FogFactor(fog, z))
                                            .arg(unlike)
                                            .arg(all)));
    }
}

void VanishingFrameTest::aFullContrastSurfaceIsGoneFromTheMarkOn_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    // White on black fog or black on white: a difference of the whole 0…1 in every channel.
    QTest::addColumn<bool>("whiteFog");
    const auto row = [](const char* name, int mode, float density, float start, float end,
                        bool whiteFog) {
        QTest::newRow(name) << mode << density << start << end << whiteFog;
    };
    row("exp2 0.35", GL_EXP2, 0.35f, 0, 10, false);
    row("exp2 0.35 in white fog", GL_EXP2, 0.35f, 0, 10, true);
    row("exp2 0.2", GL_EXP2, 0.2f, 0, 10, false);
    row("exp2 1", GL_EXP2, 1.0f, 0, 10, false);
    row("exp 0.35", GL_EXP, 0.35f, 0, 10, false);
    row("exp 1", GL_EXP, 1.0f, 0, 10, false);
    row("exp 0.5 in white fog", GL_EXP, 0.5f, 0, 10, true);
    row("linear 0 to 10", GL_LINEAR, 0.35f, 0, 10, false);
    row("linear 2 to 25", GL_LINEAR, 0.35f, 2, 25, false);
    // Fog that clears with distance: gone up to the mark, showing just beyond it.
    row("linear 20 to 10", GL_LINEAR, 0.35f, 20, 10, false);
    row("linear 12 to 5 in white fog", GL_LINEAR, 0.35f, 12, 5, true);
}

void VanishingFrameTest::aFullContrastSurfaceIsGoneFromTheMarkOn() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(bool, whiteFog);
    const fog::TFogColor black{0, 0, 0, 0};
    const fog::TFogColor white{1, 1, 1, 0};
    const fog::FogState fog{mode, density, start, end, whiteFog ? white : black};
    const std::optional<fog::VanishingMark> mark = fog::MarkOfVanishing(fog);
    QVERIFY(mark);
    // Towards where the fog hides and away from it.
    const double hiding = mark->fromHereOn ? 1.0 : -1.0;
    std::vector<double> gone = {mark->z, mark->z + hiding * 0.5, mark->z + hiding * 3.0};
    // Nothing nearer than the near plane is drawn.
    std::erase_if(gone, [](double z) { return z < probe::kNearPlane + 0.5; });
    Check(fog, whiteFog ? black : white, gone, {mark->z - hiding * kTenth});
}

void VanishingFrameTest::lessContrastVanishesWhereItsOwnContrastSays_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<uint>("fogColor");
    QTest::addColumn<uint>("quadColor");
    const auto row = [](const char* name, int mode, float density, uint fog, uint quad) {
        QTest::newRow(name) << mode << density << fog << quad;
    };
    // Against #4080c0 white differs most in red, by 191/255, black most in blue, by 192/255.
    row("white in #4080c0, exp2 0.35", GL_EXP2, 0.35f, platform::RGB(0x40, 0x80, 0xC0),
        platform::clWhite);
    row("black in #4080c0, exp2 0.35", GL_EXP2, 0.35f, platform::RGB(0x40, 0x80, 0xC0),
        platform::clBlack);
    // Half the contrast: gone where f is below a whole step.
    row("white in grey #808080, exp 0.35", GL_EXP, 0.35f, platform::RGB(0x80, 0x80, 0x80),
        platform::clWhite);
    row("a dark red in black, exp 0.2", GL_EXP, 0.2f, platform::clBlack,
        platform::RGB(0x40, 0x10, 0x00));
}

void VanishingFrameTest::lessContrastVanishesWhereItsOwnContrastSays() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(uint, fogColor);
    QFETCH(uint, quadColor);
    const fog::FogState fog{mode, density, 0, 10, fog::FogColorOf(fogColor)};
    const fog::TFogColor quad = fog::FogColorOf(quadColor);
    const double contrast = Contrast({quad.red, quad.green, quad.blue}, fog.fogColor);
    // The edge by the rule, closed in on from the eye; f falls with distance in these modes.
    double shows = 1.0, gone = 60.0;
    QVERIFY(!fog::Vanished(fog::FogFactor(fog, shows), contrast));
    QVERIFY(fog::Vanished(fog::FogFactor(fog, gone), contrast));
    while (gone - shows > 1e-6) {
        const double mid = 0.5 * (shows + gone);
        (fog::Vanished(fog::FogFactor(fog, mid), contrast) ? gone : shows) = mid;
    }
    Check(fog, quad, {gone + 0.02, gone + 2.0}, {shows - 0.02});
}

BRUMALIS_TEST_MAIN(VanishingFrameTest)
#include "vanishing_frame_test.moc"
