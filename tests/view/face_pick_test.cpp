// SPDX-License-Identifier: GPL-3.0-or-later
// The probe's two ways of knowing what a pixel shows, against the program's real frames: the
// face a ray through the pixel meets in the scene's geometry, and the eye distance turned
// back from the depth buffer.

#include "test_main.h"
#include "fog/face_pick.h"
#include "fog/projection.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QTest>
#include <cmath>
#include <memory>
#include <vector>

using I = TMainFormTestAccess;
using probe::FaceMask;

// Draws the program's frame for several cube angles and eye poses and checks sampled pixels three
// ways against each other. FaceMask says which face a pixel should show, fog::PickFace gives the
// face and eye distance from the geometry, and fog::EyeDistanceOfDepth turns the stored depth back
// into a distance. The depth comes from a hook that copies the depth buffer into depth_ before the
// swap, so a row has to draw its frame before it reads depth_. One view, opened in initTestCase,
// serves all rows.
class FacePickTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rayMeetsTheFaceTheFrameShowsAtTheDepthItsBufferHolds_data();
    void rayMeetsTheFaceTheFrameShowsAtTheDepthItsBufferHolds();

private:
    std::unique_ptr<TestView> view_;
    std::vector<float> depth_; // bottom row first, as OpenGL reads it
};

void FacePickTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    // Assigning beforeSwap replaces the hook already there, so the old one is kept and called
    // first; without that its work on the frame would be lost.
    const auto keepFrame = view_->surface.beforeSwap;
    view_->surface.beforeSwap = [this, keepFrame] {
        keepFrame();
        const int side = view_->Side();
        // The first factor is widened before the multiplication so the product is not computed in
        // int, and the vector must hold side * side floats before glReadPixels writes into it.
        depth_.assign(static_cast<std::size_t>(side) * side, 0.0f);
        // With alignment 1 the rows arrive without padding, which the index glY * side + x relies
        // on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, side, side, GL_DEPTH_COMPONENT, GL_FLOAT, depth_.data());
    };
}

void FacePickTest::cleanupTestCase() {
    view_.reset();
}

void FacePickTest::rayMeetsTheFaceTheFrameShowsAtTheDepthItsBufferHolds_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<float>("eyeTurn");
    QTest::addColumn<float>("eyeForward");
    for (const int angle : {1, 45, 137, 300})
        QTest::addRow("at %d degrees", angle) << angle << 0.0f << 0.0f;
    // The eye turned towards either row and stepped along its new line of sight.
    QTest::addRow("eye turned 30 left at 45 degrees") << 45 << 30.0f << 0.0f;
    QTest::addRow("eye turned 53 left at 137 degrees") << 137 << 53.13f << 0.0f;
    // As the row names show, a positive turn is to the left and a positive step is forward, so 25
    // right is written as -25.
    QTest::addRow("eye turned 25 right, 6 forward") << 300 << -25.0f << 6.0f;
    QTest::addRow("eye turned 15 left, 2 back") << 1 << 15.0f << -2.0f;
}

void FacePickTest::rayMeetsTheFaceTheFrameShowsAtTheDepthItsBufferHolds() {
    QFETCH(int, angle);
    QFETCH(float, eyeTurn);
    QFETCH(float, eyeForward);
    fog::FogExtras eye;
    eye.eyeTurnDegrees = eyeTurn;
    eye.eyeForward = eyeForward;
    I::commands(*view_->form).SetFogExtras(eye);
    // Drawing a frame advances the angle by one, so the 45 degree row stores 44 here. The
    // comparison after the draw confirms that the frame shows the angle given to the mask and the
    // ray.
    I::angle(*view_->form) = angle - 1;
    view_->DrawFrame();
    QCOMPARE(I::angle(*view_->form), angle);
    const int side = view_->Side();
    const FaceMask mask = FaceMask::Render(angle, side, eyeTurn, eyeForward);

    // Pixels on an edge between two faces go either way by rounding; only those whose
    // neighbours all show the same face count.
    const auto uniform = [&mask, side](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Clamping makes a border pixel stand in for its own absent neighbours: at x = 0
                // and dx = -1, nx is 0 again.
                const int nx = std::clamp(x + dx, 0, side - 1);
                const int ny = std::clamp(y + dy, 0, side - 1);
                if (mask.CubeAt(nx, ny) != mask.CubeAt(x, y) ||
                    mask.FaceAt(nx, ny) != mask.FaceAt(x, y))
                    return false;
            }
        return true;
    };
    int faces = 0;
    int background = 0;
    double worstDepth = 0.0;
    for (int y = 0; y < side; y += 3) {
        for (int x = 0; x < side; x += 3) {
            if (!uniform(x, y))
                continue;
            // The mask counts rows from the top, depth_ and the ray from the bottom. With a side
            // of 300, y = 0 becomes row 299.
            const int glY = side - 1 - y;
            const std::optional<fog::FaceHit> hit =
                fog::PickFace(angle, fog::EyeRayThroughPixel(x, glY, side, side), eye);
            const std::optional<double> fromDepth =
                fog::EyeDistanceOfDepth(depth_[static_cast<std::size_t>(glY) * side + x]);
            const QByteArray where =
                "(" + QByteArray::number(x) + ", " + QByteArray::number(y) + ")";
            // On background both sources must come back empty, the ray without a hit and the depth
            // without a distance.
            if (mask.CubeAt(x, y) == FaceMask::kNone) {
                QVERIFY2(!hit, "background at " + where + " picked as cube " +
                                   QByteArray::number(hit ? hit->cube : -1));
                QVERIFY2(!fromDepth, "background at " + where + " has a depth");
                ++background;
                continue;
            }
            QVERIFY2(hit, "nothing picked at " + where);
            QVERIFY2(hit->cube == mask.CubeAt(x, y) && hit->face == mask.FaceAt(x, y),
                     "at " + where + " picked cube " + QByteArray::number(hit->cube) + " face " +
                         QByteArray::number(hit->face) + ", the frame shows cube " +
                         QByteArray::number(mask.CubeAt(x, y)) + " face " +
                         QByteArray::number(mask.FaceAt(x, y)));
            QVERIFY2(fromDepth, "no depth at " + where);
            worstDepth = std::max(worstDepth, std::abs(*fromDepth - hit->eyeDistance));
            // The tolerance is relative: at an eye distance of 10 the two may differ by 0.01.
            QVERIFY2(std::abs(*fromDepth - hit->eyeDistance) <= 1e-3 * hit->eyeDistance,
                     "at " + where + " the depth buffer says " + QByteArray::number(*fromDepth) +
                         ", the geometry " + QByteArray::number(hit->eyeDistance));
            ++faces;
        }
    }
    qInfo("%d face and %d background pixels agree; depth off by at most %.2g", faces, background,
          worstDepth);
    // These floors keep the test from passing when hardly any pixels were compared, for instance
    // with a mask that is all background.
    QVERIFY(faces > 1000);
    QVERIFY(background > 1000);
}

BRUMALIS_TEST_MAIN(FacePickTest)
#include "face_pick_test.moc"
