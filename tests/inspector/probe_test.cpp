// SPDX-License-Identifier: GPL-3.0-or-later
// The probe under the real pointer: moved by the X server over a cube face and over the
// background of the program's own frames, it must find the distance the geometry gives, read
// the colour the frame has, and predict that colour from the face's own colour and the fog.
// The cubes are held still, as a learner holds them to work a pixel out: then each frame is
// one that something asked for, and the probe reads every one.

#include "inspector/fog_curve_window.h"
#include "inspector/fog_text.h"
#include "inspector/probe_text.h"
#include "color_parts.h"
#include "run_loop.h"
#include "test_main.h"
#include "fog/face_pick.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QAction>
#include <QCursor>
#include <QTest>
#include <memory>

using I = TMainFormTestAccess;

namespace {

// The angle the cubes are held at.
constexpr int kHeldAngle = 30;

struct Target {
    QPoint at; // in the view, top-left origin as the pointer goes
    std::optional<fog::FaceHit> hit;
};

std::optional<fog::FaceHit> Pick(int angle, QPoint at, int side) {
    return fog::PickFace(angle, fog::EyeRayThroughPixel(at.x(), side - 1 - at.y(), side, side));
}

// A pixel of cube `cube` (or of the background for -1) whose neighbourhood shows the same
// face, so that rasterisation and the geometry agree on it; `skip` such pixels passed over.
std::optional<Target> FindTarget(int cube, int side, int skip = 0) {
    for (int y = 8; y < side - 8; y += 4) {
        for (int x = 8; x < side - 8; x += 4) {
            const QPoint at(x, y);
            const auto first = Pick(kHeldAngle, at, side);
            if ((first ? first->cube : -1) != cube)
                continue;
            bool steady = true;
            for (int dy = -3; dy <= 3 && steady; dy += 3)
                for (int dx = -3; dx <= 3 && steady; dx += 3) {
                    const auto there = Pick(kHeldAngle, at + QPoint(dx, dy), side);
                    steady = there.has_value() == first.has_value() &&
                             (!there || (there->cube == first->cube && there->face == first->face));
                }
            if (steady && skip-- == 0)
                return Target{at, first};
        }
    }
    return std::nullopt;
}

} // namespace

class ProbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void probeUnderThePointerExplainsThePixel_data();
    void probeUnderThePointerExplainsThePixel();
    void aHeldFrameIsReadOnceThePointerAsksForIt();
    void aStepIsReadAtTheNewAngle();
    void pointerLeavingTheViewStopsTheReadBack();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }

    std::unique_ptr<TestView> view_;
    int worst_ = 0;
};

void ProbeTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    Inspector().curveAction()->trigger();
    QVERIFY(Inspector().curveWindow() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Inspector().curveWindow()));
    // The findings in their own pane beside the curve.
    Inspector().probeAction()->trigger();
    QVERIFY(Inspector().probePane() != nullptr);
    I::angle(*view_->form) = kHeldAngle;
    Inspector().freezeAction()->setChecked(true);
}

void ProbeTest::cleanupTestCase() {
    qInfo("largest channel difference between the frame and the prediction: %d", worst_);
    view_.reset();
}

void ProbeTest::probeUnderThePointerExplainsThePixel_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<uint>("fogColor");
    QTest::addColumn<int>("cube");

    const uint grey = platform::RGB(0x80, 0x80, 0x80);
    const uint teal = platform::RGB(0x20, 0x90, 0xA0);
    struct Fog {
        const char* name;
        int mode;
        float density, start, end;
        uint color;
    };
    const Fog fogs[] = {
        {"default", GL_EXP2, 0.35f, 0, 10, platform::clBlack},
        {"linear 0 to 20 in grey", GL_LINEAR, 0.35f, 0, 20, grey},
        {"exp 0.08 in teal", GL_EXP, 0.08f, 0, 10, teal},
        {"linear start = end = 10", GL_LINEAR, 0.35f, 10, 10, platform::clWhite},
    };
    // The second and third cube of the left row, the second of the right, and none.
    for (const Fog& fog : fogs)
        for (const int cube : {1, 2, 8, -1})
            QTest::addRow("%s, %s %d", fog.name, cube < 0 ? "background" : "cube", cube)
                << fog.mode << fog.density << fog.start << fog.end << fog.color << cube;
}

void ProbeTest::probeUnderThePointerExplainsThePixel() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColor);
    QFETCH(int, cube);
    TMainForm& form = *view_->form;
    const fog::FogState fog{mode, density, start, end, fog::FogColorOf(fogColor)};
    view_->SetFog(fog);
    const int side = view_->Side();
    QCOMPARE(form.Screen->devicePixelRatioF(), 1.0);
    const std::optional<Target> target = FindTarget(cube, side);
    QVERIFY2(target, "no steady pixel of that cube");

    QTest::mouseMove(form.Screen, target->at);
    QTRY_COMPARE(QCursor::pos(), form.Screen->mapToGlobal(target->at));
    // The server has the pointer there at once; the program hears of it by a motion event that
    // may come later, and until then the probe reads the pixel of the last one.
    QTRY_COMPARE(Inspector().probeAimed(), QPoint(target->at.x(), side - 1 - target->at.y()));
    QTRY_VERIFY(I::framesWatched(form));
    inspector::FogCurveWindow* window = Inspector().curveWindow();
    // Depth and colour come from one frame.
    const int reads = Inspector().probeReads();
    view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads + 1);
    QVERIFY(inspector::TestAccess(window).probe().has_value());
    const fog::ProbeSample sample = *inspector::TestAccess(window).probe();
    const probe::Rgb inFrame = probe::PixelAt(view_->lastFrame, target->at.x(), target->at.y());
    QCOMPARE((fog::Bytes{inFrame.red, inFrame.green, inFrame.blue}), sample.read);

    if (!target->hit) {
        QVERIFY(!sample.eyeDistance);
        QVERIFY(!sample.hit);
        QTRY_VERIFY(Inspector().probePane()->probeText().startsWith(
            QStringLiteral("Zeiger: Hintergrund")));
        const probe::Rgb fogBytes = probe::ToBytes(fog.fogColor);
        QCOMPARE(sample.read, (fog::Bytes{fogBytes.red, fogBytes.green, fogBytes.blue}));
        QCOMPARE(sample.predicted, sample.read);
        return;
    }
    QVERIFY(sample.eyeDistance);
    QVERIFY(sample.hit);
    QCOMPARE(sample.hit->cube, target->hit->cube);
    QCOMPARE(sample.hit->face, target->hit->face);
    // Depth and colour came from the held frame, whose geometry is known exactly.
    QVERIFY(std::abs(*sample.eyeDistance - target->hit->eyeDistance) < 1e-3);
    QCOMPARE(sample.f, fog::FogFactor(fog, *sample.eyeDistance));
    for (std::size_t c = 0; c < 3; ++c) {
        const int difference = std::abs(sample.read[c] - sample.predicted[c]);
        worst_ = std::max(worst_, difference);
        QVERIFY2(difference <= 2, qPrintable(QStringLiteral("read %1, predicted %2")
                                                 .arg(BytesText(sample.read),
                                                      BytesText(sample.predicted))));
    }
    QTRY_VERIFY2(Inspector().probePane()->probeText().contains(
                     QStringLiteral("z = %1, f = %2")
                         .arg(inspector::DistanceText(*sample.eyeDistance),
                              inspector::FactorText(sample.f))),
                 qPrintable(Inspector().probePane()->probeText()));
    // The blend of each channel stands beside the frame's value there.
    const QStringList rows = inspector::BlendRows(sample);
    for (const QString& row : rows.mid(1))
        QTRY_VERIFY2(Inspector().probePane()->probeText().contains(row),
                     qPrintable(Inspector().probePane()->probeText()));
    for (std::size_t c = 0; c < 3; ++c)
        QVERIFY(rows[static_cast<qsizetype>(c + 1)].endsWith(
            QStringLiteral("\t%1").arg(sample.read[c])));
}

// Held cubes draw a frame only when something asks for one: the pointer coming to a new pixel
// asks, and the frame drawn for it is read, however soon after the last reading it comes.
void ProbeTest::aHeldFrameIsReadOnceThePointerAsksForIt() {
    TMainForm& form = *view_->form;
    const int side = view_->Side();
    inspector::FogCurveWindow* window = Inspector().curveWindow();
    for (const int cube : {1, 2, 8}) {
        const std::optional<Target> target = FindTarget(cube, side, 1);
        QVERIFY2(target, "no steady pixel of that cube");
        QTest::mouseMove(form.Screen, target->at);
        // The program's own loop, which draws what is asked for in its idle turns.
        QVERIFY(RunLoopUntil(form, [&] {
            const std::optional<fog::ProbeSample>& probe = inspector::TestAccess(window).probe();
            return probe && probe->hit && probe->eyeDistance && probe->hit->cube == cube &&
                   std::abs(*probe->eyeDistance - target->hit->eyeDistance) < 1e-3;
        }));
    }
}

// A step turns the held cubes a degree and draws that one frame; the reading is of it.
void ProbeTest::aStepIsReadAtTheNewAngle() {
    TMainForm& form = *view_->form;
    const int side = view_->Side();
    const std::optional<Target> target = FindTarget(2, side);
    QVERIFY2(target, "no steady pixel of that cube");
    QTest::mouseMove(form.Screen, target->at);
    QTRY_VERIFY(I::framesWatched(form));
    inspector::FogCurveWindow* window = Inspector().curveWindow();
    for (int step = 1; step <= 3; ++step) {
        Inspector().stepAction()->trigger();
        const std::optional<fog::FaceHit> hit = Pick(kHeldAngle + step, target->at, side);
        QVERIFY(hit);
        QVERIFY(RunLoopUntil(form, [&] {
            const std::optional<fog::ProbeSample>& probe = inspector::TestAccess(window).probe();
            return probe && probe->hit && probe->hit->eyeDistance == hit->eyeDistance;
        }));
    }
    // Back where the other cases expect the cubes.
    I::angle(form) = kHeldAngle;
}

void ProbeTest::pointerLeavingTheViewStopsTheReadBack() {
    TMainForm& form = *view_->form;
    QTest::mouseMove(form.Screen, QPoint(220, 220));
    QTRY_VERIFY(I::framesWatched(form));
    QTest::mouseMove(form.DensityBox, QPoint(100, 10));
    QTRY_VERIFY(!I::framesWatched(form));
    QTRY_COMPARE(Inspector().probePane()->probeText(),
                 QStringLiteral("Zeiger: nicht über der Ansicht"));
    QVERIFY(!inspector::TestAccess(Inspector().curveWindow()).probe().has_value());
    const int reads = Inspector().probeReads();
    view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads);
}

BRUMALIS_TEST_MAIN(ProbeTest)
#include "probe_test.moc"
