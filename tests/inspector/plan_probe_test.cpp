// SPDX-License-Identifier: GPL-3.0-or-later
// "Grundriss" on the real main window: F4 shows it, it follows the fog, the further fog state
// and the cubes' angle, and it shows the probe's pixel with both its distances. The probe is
// moved by the X server over the program's own frames of held cubes; the point seen there is
// found by a ray through the pixel, worked out here from the view's 90 degrees, and the face
// the geometry puts under it.

#include "inspector/fog_curve_window.h"
#include "inspector/fog_text.h"
#include "inspector/ground_plan_pane.h"
#include "test_main.h"
#include "fog/face_pick.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QAction>
#include <QCursor>
#include <QImage>
#include <QApplication>
#include <QTest>
#include <cmath>
#include <memory>

using I = TMainFormTestAccess;

namespace {

constexpr int kHeldAngle = 30;

// The direction through the centre of pixel (x, y) of the side x side view (top-left origin,
// as the pointer goes), with z = -1: the view is 90 degrees high and as wide, so the image
// plane at z = -1 runs from -1 to 1 both ways.
fog::EyeVector Ray(QPoint at, int side) {
    return {2.0 * (at.x() + 0.5) / side - 1.0, 1.0 - 2.0 * (at.y() + 0.5) / side, -1.0};
}

// A pixel of cube `cube` whose neighbourhood shows the same face, so that rasterisation and
// the geometry agree on it.
std::optional<QPoint> FindTarget(int cube, int side) {
    const auto pick = [side](QPoint at) { return fog::PickFace(kHeldAngle, Ray(at, side)); };
    for (int y = 8; y < side - 8; y += 4)
        for (int x = 8; x < side - 8; x += 4) {
            const QPoint at(x, y);
            const auto first = pick(at);
            if (!first || first->cube != cube)
                continue;
            bool steady = true;
            for (int dy = -3; dy <= 3 && steady; dy += 3)
                for (int dx = -3; dx <= 3 && steady; dx += 3) {
                    const auto there = pick(at + QPoint(dx, dy));
                    steady = there && there->cube == first->cube && there->face == first->face;
                }
            if (steady)
                return at;
        }
    return std::nullopt;
}

} // namespace

class PlanProbeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { view_.reset(); }
    void f4ShowsThePlanFedWithTheFog();
    void theProbesPixelWithBothDistances_data();
    void theProbesPixelWithBothDistances();
    void thePlanFollowsTheCubesAngle();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
    inspector::GroundPlanPane* Pane() { return Inspector().planPane(); }

    std::unique_ptr<TestView> view_;
};

void PlanProbeTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    QVERIFY(view_->ShowCurveWindow());
    I::angle(*view_->form) = kHeldAngle;
    Inspector().freezeAction()->setChecked(true);
}

void PlanProbeTest::f4ShowsThePlanFedWithTheFog() {
    QVERIFY(Pane() == nullptr);
    view_->form->activateWindow();
    QTRY_VERIFY(view_->form->isActiveWindow());
    QTest::keyClick(view_->form.get(), Qt::Key_F4);
    QTRY_VERIFY(Pane() != nullptr && Pane()->isVisible());
    QVERIFY(Inspector().planAction()->isChecked());
    QCOMPARE(Pane()->windowTitle(), QStringLiteral("Grundriss"));
    QVERIFY(QTest::qWaitForWindowExposed(Pane()));
    // While it shows, the frames are watched for the cubes' angle.
    QTRY_VERIFY(I::framesWatched(*view_->form));
    // Linear from 0 to 20: f = 0,5 at 10.
    view_->SetFog({GL_LINEAR, 0.35f, 0, 20, {}});
    QVERIFY2(Pane()->accessibleDescription().contains(QStringLiteral("f = 0,5 bei 10,0")),
             qPrintable(Pane()->accessibleDescription()));
    fog::FogExtras radial;
    radial.distanceMode = fog::DistanceMode::EyeRadial;
    Inspector().TellExtras(radial);
    QVERIFY2(Pane()->accessibleDescription().startsWith(QStringLiteral("GL_EYE_RADIAL_NV")),
             qPrintable(Pane()->accessibleDescription()));
    Inspector().TellExtras(fog::kDefaultExtras);
    QVERIFY(Pane()->accessibleDescription().startsWith(QStringLiteral("GL_EYE_PLANE_ABSOLUTE_NV")));
    // Tab reaches the plan, where a screen reader reads it, and its focus shows.
    QWidget* window = Pane()->window();
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    Pane()->clearFocus();
    QTRY_VERIFY(!Pane()->hasFocus());
    const QImage unfocused = Pane()->grab().toImage();
    for (int i = 0; i < 10 && QApplication::focusWidget() != Pane(); ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window,
                        Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Pane());
    QVERIFY(Pane()->grab().toImage() != unfocused);
}

void PlanProbeTest::theProbesPixelWithBothDistances_data() {
    QTest::addColumn<int>("cube");
    QTest::addColumn<int>("mode");
    // Cubes near the middle and off to the sides, where the two distances part.
    for (const int cube : {1, 2, 3, 8, 9})
        for (const int mode : {0, 2})
            QTest::addRow("cube %d %s", cube, mode == 2 ? "radial" : "planar") << cube << mode;
}

void PlanProbeTest::theProbesPixelWithBothDistances() {
    QFETCH(int, cube);
    QFETCH(int, mode);
    QVERIFY(Pane() != nullptr);
    TMainForm& form = *view_->form;
    const fog::FogState fog{GL_EXP, 0.12f, 0, 10, {}};
    view_->SetFog(fog);
    fog::FogExtras extras;
    extras.distanceMode = static_cast<fog::DistanceMode>(mode);
    Inspector().TellExtras(extras);
    const int side = view_->Side();
    const std::optional<QPoint> target = FindTarget(cube, side);
    QVERIFY2(target, "no steady pixel of that cube");
    const QPoint at = *target;
    const fog::EyeVector ray = Ray(at, side);
    const std::optional<fog::FaceHit> hit = fog::PickFace(kHeldAngle, ray);
    QVERIFY2(hit, "no cube under that pixel");

    QTest::mouseMove(form.Screen, at);
    QTRY_COMPARE(Inspector().probeAimed(), QPoint(at.x(), side - 1 - at.y()));
    QTRY_VERIFY(I::framesWatched(form));
    const int reads = Inspector().probeReads();
    view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads + 1);
    const auto sample = inspector::TestAccess(Inspector().curveWindow()).probe();
    QVERIFY(sample && sample->distances);
    const fog::ProbeDistances& d = *sample->distances;
    // The depth buffer's distance is the geometry's, and the radial one that along the ray.
    const double planar = hit->eyeDistance;
    const double radial =
        planar * std::sqrt(ray.x * ray.x + ray.y * ray.y + ray.z * ray.z);
    QVERIFY2(std::abs(d.Planar() - planar) < 1e-3, qPrintable(QString::number(d.Planar())));
    QVERIFY2(std::abs(d.radial - radial) < 1e-3, qPrintable(QString::number(d.radial)));
    QVERIFY(std::abs(d.planarF - std::exp(-0.12f * planar)) < 1e-4);
    QVERIFY(std::abs(d.radialF - std::exp(-0.12f * radial)) < 1e-4);
    // Off the view axis the eye is farther than the image plane.
    if (std::abs(ray.x) > 0.1 || std::abs(ray.y) > 0.1)
        QVERIFY(radial - planar > 0.05);
    QCOMPARE(sample->f, mode == 2 ? d.radialF : d.planarF);

    // Grundriss says both, and marks the one the view uses.
    QTRY_COMPARE(Pane()->ProbeLines().size(), 2);
    const QStringList lines = Pane()->ProbeLines();
    QVERIFY2(lines[0].startsWith(QStringLiteral("Ebene |z| = %1 → f = %2")
                                     .arg(inspector::ProbeDistanceText(d.Planar()),
                                          inspector::BlendFactorText(d.planarF))),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Radial r = %1 → f = %2")
                                     .arg(inspector::ProbeDistanceText(d.radial),
                                          inspector::BlendFactorText(d.radialF))),
             qPrintable(lines[1]));
    QCOMPARE(lines[0].endsWith(QStringLiteral("(verwendet)")), mode != 2);
    QCOMPARE(lines[1].endsWith(QStringLiteral("(verwendet)")), mode == 2);
    QVERIFY(Pane()->accessibleDescription().contains(lines[1]));
    Inspector().TellExtras(fog::kDefaultExtras);
}

void PlanProbeTest::thePlanFollowsTheCubesAngle() {
    QVERIFY(Pane() != nullptr);
    view_->SetFog({GL_EXP, 0.0f, 0, 10, {}});
    // The probe away from the view, so that only the cubes can change the plan.
    QTest::mouseMove(view_->form->DensityBox, QPoint(100, 10));
    QTRY_COMPARE(Pane()->ProbeLines(),
                 QStringList{QStringLiteral("Zeiger: nicht über der Ansicht")});
    // Still watched while the plan shows.
    QVERIFY(I::framesWatched(*view_->form));
    view_->DrawFrame();
    QCoreApplication::processEvents();
    const QImage before = Pane()->grab().toImage();
    Inspector().stepAction()->trigger();
    view_->DrawFrame();
    // The footprints turned by the step.
    QTRY_VERIFY(Pane()->grab().toImage() != before);
    // Hidden, it no longer keeps the frames watched for itself.
    Inspector().planAction()->trigger();
    QTRY_VERIFY(!Pane()->isVisible());
    QVERIFY(!Inspector().planAction()->isChecked());
    QTRY_VERIFY(!I::framesWatched(*view_->form));
}

BRUMALIS_TEST_MAIN(PlanProbeTest)
#include "plan_probe_test.moc"
