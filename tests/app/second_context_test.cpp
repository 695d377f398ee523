// SPDX-License-Identifier: GPL-3.0-or-later
// Another window's OpenGL in the same program: a widget that redraws without pause with a
// context of its own, made current before each of its frames. The view still draws its own
// frames on screen, and its fog goes to its own context, not to whichever is current.

#include "display_server.h"
#include "gl_view_state.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTest>
#include <cmath>

using I = TMainFormTestAccess;

namespace {

// Clears to grey and asks for its next frame as soon as one is shown.
class BusyGlWidget final : public QOpenGLWidget {
public:
    BusyGlWidget() {
        QSurfaceFormat format;
        format.setRenderableType(QSurfaceFormat::OpenGL);
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        setFormat(format);
        resize(200, 200);
        connect(this, &QOpenGLWidget::frameSwapped, this, [this] { update(); });
    }
    int frames = 0;

protected:
    void paintGL() override {
        ++frames;
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// How many of a grid of sample points differ between two pictures of the same size.
int ChangedSamples(const QImage& a, const QImage& b) {
    int changed = 0;
    for (int y = 2; y < a.height(); y += 4)
        for (int x = 2; x < a.width(); x += 4)
            changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
}

GLfloat FogDensityHere() {
    GLfloat density = std::nanf("");
    glGetFloatv(GL_FOG_DENSITY, &density);
    return density;
}

} // namespace

class SecondContextTest : public QObject {
    Q_OBJECT

private slots:
    void viewKeepsTurningBesideABusyContext();
    void fogGoesToTheViewsOwnContext();
};

void SecondContextTest::viewKeepsTurningBesideABusyContext() {
    TestView v;
    QVERIFY(v.Open());
    BusyGlWidget other;
    other.move(700, 500);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QWindow* view = ShownViewWindow();
    QVERIFY(view != nullptr);

    // Two pictures of the view as the screen shows it, each after both the busy widget and
    // the view have drawn again.
    QImage first, second;
    int otherAtFirst = 0, swapsAtFirst = 0;
    RunLoopUntil(*v.form, [&] {
        if (first.isNull()) {
            if (other.frames < 5 || v.surface.swaps < 5)
                return false;
            first = GrabFromDisplay(view->winId());
            otherAtFirst = other.frames;
            swapsAtFirst = v.surface.swaps;
            return false;
        }
        if (other.frames < otherAtFirst + 5 || v.surface.swaps < swapsAtFirst + 30)
            return false;
        second = GrabFromDisplay(view->winId());
        // The cubes turn a degree a frame; a whole turn would show the same picture again.
        return ChangedSamples(first, second) > 0 || v.surface.swaps > swapsAtFirst + 300;
    });
    QVERIFY(!first.isNull());
    QCOMPARE(second.size(), first.size());
    QVERIFY2(
        ChangedSamples(first, second) > 100,
        qPrintable(QStringLiteral("%1 sample points changed").arg(ChangedSamples(first, second))));
}

void SecondContextTest::fogGoesToTheViewsOwnContext() {
    TestView v;
    QVERIFY(v.Open());
    TMainForm& form = *v.form;
    BusyGlWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTRY_VERIFY(other.frames > 0);

    // The other context is the current one when the slider moves.
    other.makeCurrent();
    QCOMPARE(CurrentContextKind(), "toolkit");
    form.tbFogDens->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.tbFogDens, Qt::Key_Right);
    QCOMPARE(form.lbFogDensity->text(), QStringLiteral("0,36"));

    // The other context keeps OpenGL's own default density ...
    other.makeCurrent();
    QCOMPARE(FogDensityHere(), 1.0f);
    // ... and the view's has the slider's.
    QVERIFY(v.surface.wglMakeCurrent(I::hDC(form), I::hRC(form)));
    QCOMPARE(FogDensityHere(), 0.36f);
}

BRUMALIS_TEST_MAIN(SecondContextTest)
#include "second_context_test.moc"
