// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt makes native windows anew: when a top-level window's flags change, and when a
// window is destroyed and created again. The view gives its context up before its window's
// surface goes, and goes on on the new one with the same fog and the same angle.

#include "display_server.h"
#include "gl_view_state.h"
#include "test_main.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QTest>
#include <array>
#include <functional>

using I = TMainFormTestAccess;

namespace {

// Fog unlike the one the view opens with in every value.
const fog::FogState kLinearWhite{GL_LINEAR, 0.5f, 2.0f, 17.5f, fog::TFogColor{1, 1, 1, 0}};

struct GlFog {
    GLint mode = 0;
    std::array<GLfloat, 4> color{-1, -1, -1, -1};
    GLfloat density = -1, start = -1, end = -1;
    bool enabled = false;
    bool operator==(const GlFog&) const = default;
};

GlFog FogHere() {
    GlFog fog;
    glGetIntegerv(GL_FOG_MODE, &fog.mode);
    glGetFloatv(GL_FOG_COLOR, fog.color.data());
    glGetFloatv(GL_FOG_DENSITY, &fog.density);
    glGetFloatv(GL_FOG_START, &fog.start);
    glGetFloatv(GL_FOG_END, &fog.end);
    fog.enabled = glIsEnabled(GL_FOG);
    return fog;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(TMainForm&)>)

class SurfaceRenewalTest : public QObject {
    Q_OBJECT

private slots:
    void viewGoesOnOnTheNewSurface_data();
    void viewGoesOnOnTheNewSurface();
};

void SurfaceRenewalTest::viewGoesOnOnTheNewSurface_data() {
    using Renewal = std::function<void(TMainForm&)>;
    QTest::addColumn<Renewal>("renew");
    // Whether the view's native window is sure to be another one afterwards; a top-level made
    // anew may keep its embedded windows and only move them over.
    QTest::addColumn<bool>("madeAnew");
    QTest::newRow("main window's flags changed while it is shown") << Renewal([](TMainForm& form) {
        form.setWindowFlags(form.windowFlags() | Qt::WindowStaysOnTopHint);
        form.show();
    }) << false;
    QTest::newRow("main window's flags changed while hidden, shown later")
        << Renewal([](TMainForm& form) {
               form.hide();
               form.setWindowFlags(form.windowFlags() | Qt::WindowStaysOnTopHint);
               QCoreApplication::processEvents();
               form.show();
           })
        << false;
    QTest::newRow("view's window destroyed and created again") << Renewal([](TMainForm&) {
        QWindow* window = ShownViewWindow();
        QVERIFY(window != nullptr);
        window->destroy();
        window->create();
        window->show();
    }) << true;
}

void SurfaceRenewalTest::viewGoesOnOnTheNewSurface() {
    QFETCH(std::function<void(TMainForm&)>, renew);
    QFETCH(bool, madeAnew);
    TestView v;
    QVERIFY(v.Open());
    TMainForm& form = *v.form;
    v.SetFog(kLinearWhite);
    const GlFog applied = FogHere();
    const QImage before = v.DrawFrame();
    QVERIFY(!before.isNull());
    const std::int32_t angle = I::angle(form);
    const WId oldWindow = ShownViewWindow()->winId();

    renew(form);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Drawn on again once the view has a surface to draw on.
    QTRY_VERIFY(ShownViewWindow() != nullptr && v.surface.Exposed(I::hDC(form)));
    QWindow* view = ShownViewWindow();
    if (madeAnew)
        QVERIFY2(view->winId() != oldWindow, "the native window was not made anew");

    // The same angle and the same fog give the same picture, pixel for pixel.
    I::angle(form) = angle - 1;
    const QImage after = v.DrawFrame();
    QVERIFY2(!after.isNull(), "no frame was drawn on the new surface");
    QCOMPARE(I::angle(form), angle);
    QCOMPARE(FogHere(), applied);
    QCOMPARE(after, before);
    // And the screen shows it.
    QTRY_COMPARE(GrabFromDisplay(view->winId()).convertToFormat(QImage::Format_RGB32),
                 after.convertToFormat(QImage::Format_RGB32));

    // Frames go on: the next one turns the cubes a degree further.
    const QImage next = v.DrawFrame();
    QCOMPARE(I::angle(form), angle + 1);
    QVERIFY(next != after);
}

BRUMALIS_TEST_MAIN(SurfaceRenewalTest)
#include "surface_renewal_test.moc"
