// SPDX-License-Identifier: GPL-3.0-or-later
// The fog's further state in the program's own frames on a real context: at OpenGL's defaults
// the frame is the one the view has always drawn, bit for bit; each knob changes the frame as
// OpenGL says it should and as this driver (Mesa, llvmpipe) was measured to.

#include "test_main.h"
#include "fog/fog_factor.h"
#include "view/cube_scene.h"
#include "view/fog_extras_gl.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QTest>
#include <algorithm>
#include <cmath>

using I = TMainFormTestAccess;
using probe::FaceMask;
using probe::Rgb;

namespace {

constexpr int kAngle = 37;

int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = probe::PixelAt(a, x, y);
            const Rgb q = probe::PixelAt(b, x, y);
            largest = std::max({largest, std::abs(p.red - q.red), std::abs(p.green - q.green),
                                std::abs(p.blue - q.blue)});
        }
    return largest;
}

int Brightest(const Rgb& c) {
    return std::max({c.red, c.green, c.blue});
}

// The brightest channel any pixel of `cube` shows.
int BrightestOfCube(const QImage& frame, const FaceMask& mask, int cube) {
    int brightest = 0;
    for (int y = 0; y < mask.side(); ++y)
        for (int x = 0; x < mask.side(); ++x)
            if (mask.CubeAt(x, y) == cube)
                brightest = std::max(brightest, Brightest(probe::PixelAt(frame, x, y)));
    return brightest;
}

// Opens the view with the cubes held at kAngle.
struct HeldView {
    TestView v;
    bool Open() {
        if (!v.Open())
            return false;
        I::angle(*v.form) = kAngle;
        I::commands(*v.form).Freeze(true);
        return true;
    }
    void Set(const fog::FogExtras& extras) { I::commands(*v.form).SetFogExtras(extras); }
    QImage Frame() { return v.DrawFrame(); }
};

fog::FogExtras Everything() {
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    e.hint = fog::FogHint::Nicest;
    e.coordSource = fog::FogCoordSource::FogCoord;
    e.clearWithFogColor = false;
    e.clearColor = {0.25f, 0.5f, 0.75f, 0.0f};
    e.eyeTurnDegrees = 30.0f;
    e.eyeForward = 2.0f;
    return e;
}

} // namespace

Q_DECLARE_METATYPE(fog::FogExtras)

class FogExtrasFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theDriverOffersTheDistanceModeAndTheFogCoordinate();
    void defaultsDrawTheFrameOfTheViewWithoutThem();
    void eachKnobChangesTheFrame_data();
    void eachKnobChangesTheFrame();
    void radialFogIsNeverLessThanPlanar();
    void signedEyePlaneLeavesWhatIsInFrontUnfogged();
    void theHintChangesNothingOnThisDriver();
    void groundFogSparesTheTopsOfTheFarCubes();
    void ownClearColorIsTheBackground();
    void observerIsToldAfterEachChange();
};

void FogExtrasFrameTest::initTestCase() {
    TestView v;
    QVERIFY2(v.Open(), "no OpenGL context on this display");
}

void FogExtrasFrameTest::theDriverOffersTheDistanceModeAndTheFogCoordinate() {
    HeldView h;
    QVERIFY(h.Open());
    const view::FogExtrasOffer offer = I::commands(*h.v.form).FogExtrasOffered();
    QVERIFY(offer.known);
    // Mesa has both, on either kind of context; the pane's controls depend on it.
    QVERIFY2(offer.distanceMode, offer.version.c_str());
    QVERIFY2(offer.fogCoord, offer.version.c_str());
    QVERIFY(!offer.renderer.empty());
}

void FogExtrasFrameTest::defaultsDrawTheFrameOfTheViewWithoutThem() {
    HeldView h;
    QVERIFY(h.Open());
    const QImage untouched = h.Frame();
    QVERIFY(!untouched.isNull());

    // The frame as the view drew it before it knew of the further state: cleared to the fog
    // colour, the identity before the cubes, nothing per corner but colour and position.
    view::DrawCubes(kAngle, I::fog(*h.v.form).fogColor);
    const QImage plain = ReadBackBuffer(h.v.Side(), h.v.Side());
    QCOMPARE(LargestChannelDifference(untouched, plain), 0);

    // Everything changed, then everything back to OpenGL's defaults: the very same frame.
    h.Set(Everything());
    const QImage changed = h.Frame();
    QVERIFY(LargestChannelDifference(changed, untouched) > 16);
    h.Set(fog::kDefaultExtras);
    QCOMPARE(LargestChannelDifference(h.Frame(), untouched), 0);
}

void FogExtrasFrameTest::eachKnobChangesTheFrame_data() {
    QTest::addColumn<fog::FogExtras>("extras");
    QTest::addColumn<std::int32_t>("mode");
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    QTest::newRow("GL_EYE_RADIAL_NV") << e << fog::kExp2;
    e = {};
    e.distanceMode = fog::DistanceMode::EyePlane;
    // Under GL_EXP2 the sign of the distance does not count: GL_EXP shows it.
    QTest::newRow("GL_EYE_PLANE") << e << fog::kExp;
    e = {};
    e.coordSource = fog::FogCoordSource::FogCoord;
    QTest::newRow("GL_FOG_COORD") << e << fog::kExp2;
    e = {};
    e.eyeTurnDegrees = 30.0f;
    QTest::newRow("turned 30 degrees") << e << fog::kExp2;
    e = {};
    e.eyeForward = -3.0f;
    QTest::newRow("stepped back") << e << fog::kExp2;
    e = {};
    e.clearWithFogColor = false;
    e.clearColor = {1.0f, 1.0f, 1.0f, 0.0f};
    QTest::newRow("own clear colour") << e << fog::kExp2;
}

void FogExtrasFrameTest::eachKnobChangesTheFrame() {
    QFETCH(fog::FogExtras, extras);
    QFETCH(std::int32_t, mode);
    HeldView h;
    QVERIFY(h.Open());
    fog::FogState fog = fog::kDefaultFog;
    fog.fogMode = mode;
    h.v.SetFog(fog);
    const QImage before = h.Frame();
    h.Set(extras);
    QVERIFY(LargestChannelDifference(h.Frame(), before) > 16);
}

void FogExtrasFrameTest::radialFogIsNeverLessThanPlanar() {
    // The radial distance is at least |z_e| at every corner, and stays so interpolated: over
    // black fog, no pixel gets brighter, and the cubes off the axis get darker.
    HeldView h;
    QVERIFY(h.Open());
    const QImage planar = h.Frame();
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    h.Set(e);
    const QImage radial = h.Frame();
    int darker = 0;
    for (int y = 0; y < planar.height(); ++y)
        for (int x = 0; x < planar.width(); ++x) {
            const Rgb p = probe::PixelAt(planar, x, y);
            const Rgb r = probe::PixelAt(radial, x, y);
            QVERIFY2(r.red <= p.red + 1 && r.green <= p.green + 1 && r.blue <= p.blue + 1,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            darker += Brightest(r) + 4 < Brightest(p) ? 1 : 0;
        }
    QVERIFY2(darker > 100, qPrintable(QString::number(darker)));
}

void FogExtrasFrameTest::signedEyePlaneLeavesWhatIsInFrontUnfogged() {
    // GL_EYE_PLANE is the signed z_e, negative for all the eye sees; on this driver the fog
    // factor of a negative distance is clamped to 1 (measured), so under GL_EXP and GL_LINEAR
    // the frame is the unfogged one. (Under GL_EXP2 the sign is squared away.)
    HeldView h;
    QVERIFY(h.Open());
    fog::FogState fog = fog::kDefaultFog;
    fog.fogMode = fog::kExp;
    h.v.SetFog(fog);
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyePlane;
    h.Set(e);
    const QImage signedPlane = h.Frame();
    glDisable(GL_FOG);
    const QImage unfogged = h.Frame();
    glEnable(GL_FOG);
    QVERIFY(LargestChannelDifference(signedPlane, unfogged) <= 1);
}

void FogExtrasFrameTest::theHintChangesNothingOnThisDriver() {
    // OpenGL leaves the hint to the implementation; Mesa's llvmpipe computes the distance per
    // vertex and the factor per fragment whatever the hint: the three frames are one.
    HeldView h;
    QVERIFY(h.Open());
    for (fog::DistanceMode mode : {fog::DistanceMode::EyePlaneAbsolute, fog::DistanceMode::EyeRadial}) {
        fog::FogExtras e;
        e.distanceMode = mode;
        h.Set(e);
        const QImage dontCare = h.Frame();
        for (fog::FogHint hint : {fog::FogHint::Fastest, fog::FogHint::Nicest}) {
            e.hint = hint;
            h.Set(e);
            QCOMPARE(LargestChannelDifference(h.Frame(), dontCare), 0);
        }
    }
}

void FogExtrasFrameTest::groundFogSparesTheTopsOfTheFarCubes() {
    // With the fog coordinate, the distance no longer counts: the farthest cubes, sunk in the
    // default fog, show their tops (coordinate 0 above the layer) as bright as the near ones.
    HeldView h;
    QVERIFY(h.Open());
    const QImage depthFog = h.Frame();
    const FaceMask mask = FaceMask::Render(kAngle, h.v.Side());
    fog::FogExtras e;
    e.coordSource = fog::FogCoordSource::FogCoord;
    h.Set(e);
    const QImage groundFog = h.Frame();
    for (int cube : {5, 6, 12, 13}) {
        QVERIFY2(BrightestOfCube(depthFog, mask, cube) < 64,
                 qPrintable(QString::number(BrightestOfCube(depthFog, mask, cube))));
        QVERIFY2(BrightestOfCube(groundFog, mask, cube) > 200,
                 qPrintable(QString::number(BrightestOfCube(groundFog, mask, cube))));
    }
}

void FogExtrasFrameTest::ownClearColorIsTheBackground() {
    HeldView h;
    QVERIFY(h.Open());
    fog::FogExtras e;
    e.clearWithFogColor = false;
    e.clearColor = {1.0f, 0.5f, 0.25f, 0.0f};
    h.Set(e);
    const QImage frame = h.Frame();
    const FaceMask mask = FaceMask::Render(kAngle, h.v.Side());
    const Rgb wanted = probe::ToBytes(e.clearColor);
    int background = 0;
    for (int y = 0; y < mask.side(); ++y)
        for (int x = 0; x < mask.side(); ++x)
            if (mask.CubeAt(x, y) == FaceMask::kNone) {
                QCOMPARE(probe::PixelAt(frame, x, y), wanted);
                ++background;
            }
    QVERIFY(background > 1000);
}

namespace {

struct ExtrasWatcher final : view::ViewObserver {
    void FogApplied(const fog::FogState&) override {}
    void RangeTextsChanged(const std::string&, const std::string&) override {}
    void FrameFinished(std::int32_t) override {}
    void ExtrasApplied(const fog::FogExtras& extras) override {
        told.push_back(extras);
        // Told once it is in OpenGL: the context holds it already.
        GLint mode = 0;
        glGetIntegerv(GL_FOG_DISTANCE_MODE_NV, &mode);
        modes.push_back(mode);
    }
    std::vector<fog::FogExtras> told;
    std::vector<GLint> modes;
};

} // namespace

void FogExtrasFrameTest::observerIsToldAfterEachChange() {
    HeldView h;
    QVERIFY(h.Open());
    ExtrasWatcher watcher;
    view::ViewObserver* before = I::observer(*h.v.form);
    I::observer(*h.v.form) = &watcher;
    fog::FogExtras radial;
    radial.distanceMode = fog::DistanceMode::EyeRadial;
    h.Set(radial);
    h.Set(fog::kDefaultExtras);
    I::observer(*h.v.form) = before;
    QCOMPARE(watcher.told.size(), std::size_t{2});
    QVERIFY(watcher.told[0] == radial);
    QVERIFY(watcher.told[1] == fog::kDefaultExtras);
    QCOMPARE(watcher.modes, (std::vector<GLint>{GL_EYE_RADIAL_NV, GL_EYE_PLANE_ABSOLUTE_NV}));
}

BRUMALIS_TEST_MAIN(FogExtrasFrameTest)
#include "fog_extras_frame_test.moc"
