// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own frames on a real context: the turning cubes, where each face stands, and
// what the fog makes of them. A face mask drawn with the scene's transforms after each frame
// tells which pixels belong to which cube.

#include "color_parts.h"
#include "test_main.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QList>
#include <QMap>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>

using I = TMainFormTestAccess;
using probe::FaceMask;
using probe::Rgb;

namespace {

// Each row recedes straight ahead, so its far cubes show only a sliver beside the nearer
// ones; every cube still shows at least this many pixels.
constexpr int kSliver = 20;

bool IsRearCube(int cube) {
    return cube % probe::kCubesPerRow >= 2;
}

struct ChannelRange {
    int low;
    int high;
};

// The range an 8-bit lit channel of `cube` can take under `fog` over black, from the nearest
// and farthest eye distances any of its points can have, with two steps of rounding slack.
ChannelRange LitRange(const fog::FogState& fog, int cube) {
    const double centre = probe::CubeDistance(cube);
    const double nearest = std::max(probe::kNearPlane, centre - probe::kCubeReach);
    const double farthest = centre + probe::kCubeReach;
    const double a = 255.0 * fog::FogFactor(fog, nearest);
    const double b = 255.0 * fog::FogFactor(fog, farthest);
    return {static_cast<int>(std::floor(std::min(a, b))) - 2,
            static_cast<int>(std::ceil(std::max(a, b))) + 2};
}

// Over black fog a fogged face keeps its hue: the channels its colour lacks stay 0, the ones
// it has are equal and scaled by the fog factor. Empty when every pixel of `cube` is so.
QByteArray FaceHueFault(const QImage& frame, const FaceMask& mask, int cube, ChannelRange range) {
    for (int y = 0; y < mask.side(); ++y) {
        for (int x = 0; x < mask.side(); ++x) {
            if (mask.CubeAt(x, y) != cube)
                continue;
            const Rgb face = probe::kFaceColors[static_cast<std::size_t>(mask.FaceAt(x, y))];
            const Rgb got = probe::PixelAt(frame, x, y);
            const int lit[3] = {got.red, got.green, got.blue};
            const int full[3] = {face.red, face.green, face.blue};
            int level = -1;
            bool ok = true;
            for (int c = 0; c < 3; ++c) {
                if (full[c] == 0) {
                    ok = ok && lit[c] == 0;
                } else {
                    ok = ok && lit[c] >= range.low && lit[c] <= range.high &&
                         (level < 0 || std::abs(level - lit[c]) <= 1);
                    level = lit[c];
                }
            }
            if (!ok)
                return "cube " + QByteArray::number(cube) + " at (" + QByteArray::number(x) + ", " +
                       QByteArray::number(y) + ") is " + probe::Describe(got) + " on face " +
                       probe::Describe(face) + ", lit channels expected in " +
                       QByteArray::number(range.low) + ".." + QByteArray::number(range.high);
        }
    }
    return {};
}

// Empty when every pixel whose cube passes `where` has exactly `colour`.
template <class Where>
QByteArray NotAllOf(const QImage& frame, const FaceMask& mask, Where where, Rgb color) {
    int wrong = 0;
    QByteArray first;
    for (int y = 0; y < mask.side(); ++y) {
        for (int x = 0; x < mask.side(); ++x) {
            if (!where(mask.CubeAt(x, y)))
                continue;
            const Rgb got = probe::PixelAt(frame, x, y);
            if (got == color)
                continue;
            if (wrong++ == 0)
                first = "(" + QByteArray::number(x) + ", " + QByteArray::number(y) + ") of cube " +
                        QByteArray::number(mask.CubeAt(x, y)) + " is " + probe::Describe(got);
        }
    }
    if (wrong == 0)
        return {};
    return QByteArray::number(wrong) + " pixels are not " + probe::Describe(color) +
           ", the first " + first;
}

int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = probe::PixelAt(a, x, y);
            const Rgb q = probe::PixelAt(b, x, y);
            largest = std::max({largest, std::abs(p.red - q.red), std::abs(p.green - q.green),
                                std::abs(p.blue - q.blue)});
        }
    }
    return largest;
}

bool Background(int cube) {
    return cube == FaceMask::kNone;
}

} // namespace

class SceneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void framesTurnOneDegreeEachAndComeRoundAfter361();
    void closedViewDrawsNothingAndKeepsItsAngle();
    void unfoggedFacesStandWhereTheGeometryPutsThemInTheirColors_data();
    void unfoggedFacesStandWhereTheGeometryPutsThemInTheirColors();
    void faceMaskLeavesTheProgramsNextFrameAsItWas();
    void defaultFogShowsTheNearCubesAndSinksTheRearOnes_data();
    void defaultFogShowsTheNearCubesAndSinksTheRearOnes();
    void linearFogToTenHidesEveryCubeBeyondIt_data();
    void linearFogToTenHidesEveryCubeBeyondIt();
    void fogColorIsTheBackgroundFromTheNextFrameOn_data();
    void fogColorIsTheBackgroundFromTheNextFrameOn();
};

void SceneTest::initTestCase() {
    TestView v;
    QVERIFY2(v.Open(), "no OpenGL context on this display");
}

void SceneTest::framesTurnOneDegreeEachAndComeRoundAfter361() {
    TestView v;
    QVERIFY(v.Open());
    QList<int> angles;
    QMap<int, QImage> frames;
    const QSet<int> kept = {1, 2, 360, 361, 362};
    for (int frame = 1; frame <= 362; ++frame) {
        const QImage& image = v.DrawFrame();
        angles << I::angle(*v.form);
        if (kept.contains(frame))
            frames[frame] = image;
    }

    QList<int> expected;
    for (int degree = 1; degree <= 360; ++degree)
        expected << degree;
    expected << 0 << 1;
    QCOMPARE(angles, expected);
    QCOMPARE(v.surface.swaps, 362);

    QVERIFY2(LargestChannelDifference(frames[1], frames[2]) > 16, "one degree of turn shows");
    // 0 and 360 degrees are the same turn. OpenGL's sine of 360 degrees in single precision
    // is not quite 0, which may move a fogged colour by one rounding step, never more.
    QVERIFY(LargestChannelDifference(frames[360], frames[361]) <= 1);
    QCOMPARE(frames[362], frames[1]);
}

void SceneTest::closedViewDrawsNothingAndKeepsItsAngle() {
    TestView v;
    QVERIFY(v.Open());
    v.DrawFrame();
    v.DrawFrame();
    QVERIFY(v.form->close());
    v.DrawFrame();
    QCOMPARE(v.surface.swaps, 2);
    QCOMPARE(I::angle(*v.form), 2);
}

void SceneTest::unfoggedFacesStandWhereTheGeometryPutsThemInTheirColors_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("first frame") << 1;
    QTest::newRow("45 degrees") << 45;
    QTest::newRow("a quarter turn") << 90;
    QTest::newRow("200 degrees") << 200;
    QTest::newRow("zero") << 0;
}

void SceneTest::unfoggedFacesStandWhereTheGeometryPutsThemInTheirColors() {
    QFETCH(int, angle);
    TestView v;
    QVERIFY(v.Open());
    // Linear fog that starts beyond the far plane leaves every face its own colour; grey is
    // none of theirs, so the background stands out.
    const fog::FogState clear{GL_LINEAR, 0.35f, 200.0f, 300.0f, fog::FogColorOf(0x808080)};
    v.SetFog(clear);
    I::angle(*v.form) = angle == 0 ? 360 : angle - 1;
    const QImage frame = v.DrawFrame();
    QCOMPARE(I::angle(*v.form), angle);
    const FaceMask mask = FaceMask::Render(angle, v.Side());

    for (int cube = 0; cube < probe::kCubes; ++cube)
        QVERIFY2(mask.PixelsOfCube(cube) >= kSliver, qPrintable(QString::number(cube)));
    int wrong = 0;
    QByteArray first;
    for (int y = 0; y < v.Side(); ++y) {
        for (int x = 0; x < v.Side(); ++x) {
            const int face = mask.FaceAt(x, y);
            const Rgb want = face == FaceMask::kNone
                                 ? Rgb{128, 128, 128}
                                 : probe::kFaceColors[static_cast<std::size_t>(face)];
            const Rgb got = probe::PixelAt(frame, x, y);
            if (got != want && wrong++ == 0)
                first = "(" + QByteArray::number(x) + ", " + QByteArray::number(y) + ") is " +
                        probe::Describe(got) + ", expected " + probe::Describe(want);
        }
    }
    QVERIFY2(
        wrong == 0,
        QByteArray(QByteArray::number(wrong) + " pixels differ, the first " + first).constData());
}

void SceneTest::faceMaskLeavesTheProgramsNextFrameAsItWas() {
    TestView v;
    QVERIFY(v.Open());
    I::angle(*v.form) = 99;
    const QImage before = v.DrawFrame();
    std::array<GLfloat, 16> modelview{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());

    FaceMask::Render(100, v.Side());

    QVERIFY(glIsEnabled(GL_FOG));
    QVERIFY(glIsEnabled(GL_TEXTURE_2D));
    QVERIFY(glIsEnabled(GL_DITHER));
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    QCOMPARE(matrixMode, GL_MODELVIEW);
    std::array<GLfloat, 16> modelviewAfter{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelviewAfter.data());
    QCOMPARE(modelviewAfter, modelview);
    I::angle(*v.form) = 99;
    QCOMPARE(v.DrawFrame(), before);
}

void SceneTest::defaultFogShowsTheNearCubesAndSinksTheRearOnes_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("first frame") << 1;
    QTest::newRow("120 degrees") << 120;
    QTest::newRow("250 degrees") << 250;
}

void SceneTest::defaultFogShowsTheNearCubesAndSinksTheRearOnes() {
    QFETCH(int, angle);
    TestView v;
    QVERIFY(v.Open());
    // The fog the view opened with, untouched; the bounds below are those of this fog.
    const fog::FogState fog{GL_EXP2, 0.35f, 0.0f, 10.0f, fog::TFogColor{}};
    I::angle(*v.form) = angle - 1;
    const QImage frame = v.DrawFrame();
    const FaceMask mask = FaceMask::Render(angle, v.Side());
    const Rgb black{0, 0, 0};

    // The nearest cube of each row stands at the edge of the view, partly outside it.
    for (int nearest : {0, probe::kCubesPerRow}) {
        QVERIFY2(mask.PixelsOfCube(nearest) > 1000, qPrintable(QString::number(nearest)));
        QSet<int> faces;
        for (int y = 0; y < v.Side(); ++y)
            for (int x = 0; x < v.Side(); ++x)
                if (mask.CubeAt(x, y) == nearest)
                    faces.insert(mask.FaceAt(x, y));
        QVERIFY2(faces.size() >= 2, "a tilted cube shows more than one face");
        const ChannelRange range = LitRange(fog, nearest);
        QVERIFY(range.low > 0); // not black anywhere
        const QByteArray fault = FaceHueFault(frame, mask, nearest, range);
        QVERIFY2(fault.isEmpty(), fault.constData());
    }

    const int centre = v.Side() / 2;
    QCOMPARE(mask.CubeAt(centre, centre), FaceMask::kNone);
    QCOMPARE(probe::PixelAt(frame, centre, centre), black);
    const QByteArray rear = NotAllOf(frame, mask, IsRearCube, black);
    QVERIFY2(rear.isEmpty(), rear.constData());
    const QByteArray background = NotAllOf(frame, mask, Background, black);
    QVERIFY2(background.isEmpty(), background.constData());
}

void SceneTest::linearFogToTenHidesEveryCubeBeyondIt_data() {
    QTest::addColumn<int>("angle");
    QTest::newRow("first frame") << 1;
    QTest::newRow("100 degrees") << 100;
    QTest::newRow("300 degrees") << 300;
}

void SceneTest::linearFogToTenHidesEveryCubeBeyondIt() {
    QFETCH(int, angle);
    TestView v;
    QVERIFY(v.Open());
    fog::FogState fog = I::fog(*v.form);
    fog.fogMode = GL_LINEAR;
    fog.fogStart = 0.0f;
    fog.fogEnd = 10.0f;
    v.SetFog(fog);
    I::angle(*v.form) = angle - 1;
    const QImage frame = v.DrawFrame();
    const FaceMask mask = FaceMask::Render(angle, v.Side());
    const Rgb black{0, 0, 0};

    // From the third cube on, no point is nearer than 10 units.
    for (int cube = 0; cube < probe::kCubes; ++cube)
        if (IsRearCube(cube))
            QVERIFY2(mask.PixelsOfCube(cube) >= kSliver, qPrintable(QString::number(cube)));
    const QByteArray rear = NotAllOf(frame, mask, IsRearCube, black);
    QVERIFY2(rear.isEmpty(), rear.constData());

    // The first cube is partly fogged: 1.3 to 4.8 units away it keeps between half and
    // nine tenths of its colour. The second, 6.2 to 9.8 units away, still shows, faintly.
    for (int cube : {0, 1, probe::kCubesPerRow, probe::kCubesPerRow + 1}) {
        const ChannelRange range = LitRange(fog, cube);
        QVERIFY(range.low > 0 && range.high < 253);
        const QByteArray fault = FaceHueFault(frame, mask, cube, range);
        QVERIFY2(fault.isEmpty(), fault.constData());
    }
}

void SceneTest::fogColorIsTheBackgroundFromTheNextFrameOn_data() {
    QTest::addColumn<uint>("color");
    QTest::newRow("white") << uint{platform::clWhite};
    QTest::newRow("steel blue") << uint{platform::RGB(0x33, 0x99, 0xCC)};
    QTest::newRow("one step of red") << uint{platform::RGB(1, 0, 0)};
    QTest::newRow("olive") << uint{platform::RGB(0x80, 0x80, 0x00)};
}

void SceneTest::fogColorIsTheBackgroundFromTheNextFrameOn() {
    QFETCH(uint, color);
    TestView v;
    QVERIFY(v.Open());
    const Rgb black{0, 0, 0};
    const QImage before = v.DrawFrame();
    const FaceMask maskBefore = FaceMask::Render(I::angle(*v.form), v.Side());
    const QByteArray blackBefore = NotAllOf(before, maskBefore, Background, black);
    QVERIFY2(blackBefore.isEmpty(), blackBefore.constData());

    fog::FogState fog = I::fog(*v.form);
    fog.fogColor = I::ColorToGL(*v.form, color);
    v.SetFog(fog);
    const Rgb fogColor = probe::ToBytes(fog.fogColor);
    QCOMPARE(fogColor,
             (Rgb{RedOf(color), GreenOf(color), BlueOf(color)}));

    for (int frameAfter = 1; frameAfter <= 2; ++frameAfter) {
        const QImage frame = v.DrawFrame();
        const FaceMask mask = FaceMask::Render(I::angle(*v.form), v.Side());
        const QByteArray background = NotAllOf(frame, mask, Background, fogColor);
        QVERIFY2(background.isEmpty(), background.constData());
        // The far cubes sink into the same colour, so the fog and the clear agree.
        const QByteArray rear = NotAllOf(frame, mask, IsRearCube, fogColor);
        QVERIFY2(rear.isEmpty(), rear.constData());
    }
}

BRUMALIS_TEST_MAIN(SceneTest)
#include "scene_test.moc"
