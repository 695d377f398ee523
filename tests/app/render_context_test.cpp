// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and closing the OpenGL view on a real context, and every way the opening can fail.

#include "gl_view_state.h"
#include "modal_answerer.h"
#include "test_main.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <array>
#include <bit>
#include <cmath>

using I = TMainFormTestAccess;

class RenderContextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void viewDrawsOnTheKindOfContextThisRunIsFor();
    void openedViewHasTheFixedStateAndDefaultFog();
    void endingAnOpenViewGivesEverythingBack_data();
    void endingAnOpenViewGivesEverythingBack();
    void secondShowChangesNothing();
    void failingStepIsReportedAndLeaksNothing_data();
    void failingStepIsReportedAndLeaksNothing();
};

void RenderContextTest::initTestCase() {
    QVERIFY2(TestView().Open(), "no OpenGL context on this display");
}

void RenderContextTest::viewDrawsOnTheKindOfContextThisRunIsFor() {
    // The suite runs the OpenGL tests on both kinds: on X11 with GLX the view's own X
    // connection, unless the run turns it off or makes it fail during the set-up, where the
    // view must fall back to Qt's context and still open.
    const QByteArray ownSwitch = qgetenv("BRUMALIS_TEST_OWN_GLX");
    const QByteArray integration = qgetenv("QT_XCB_GL_INTEGRATION");
    const bool ownPossible = QGuiApplication::platformName() == QLatin1String("xcb") &&
                             (integration.isEmpty() || integration == "xcb_glx");
    const char* expected =
        ownPossible && ownSwitch != "off" && ownSwitch != "fail-current" ? "own" : "toolkit";
    ErrorBoxWatcher boxes;
    TestView v;
    QVERIFY(v.Open());
    QCOMPARE(CurrentContextKind(), expected);
    QCOMPARE(boxes.seen.size(), 0);
    QCOMPARE(v.surface.calls, (QStringList{"GetDC", "ChoosePixelFormat", "SetPixelFormat",
                                           "wglCreateContext", "wglMakeCurrent"}));
}

void RenderContextTest::openedViewHasTheFixedStateAndDefaultFog() {
    TestView v;
    TMainForm& form = *v.form;
    QCOMPARE(form.Screen->caption(), QString());
    QVERIFY(v.Open());
    QCOMPARE(form.Screen->caption(), QStringLiteral("OpenGL is ready to render!"));

    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    QCOMPARE(mode, GL_EXP2);
    GLfloat density = 0, start = -1, end = 0;
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    // The float nearest 0.35, bit for bit (0.3499999940...).
    QCOMPARE(std::bit_cast<quint32>(density), quint32{0x3EB33333});
    QCOMPARE(start, 0.0f);
    QCOMPARE(end, 10.0f);
    std::array<GLfloat, 4> color{1, 1, 1, 1};
    glGetFloatv(GL_FOG_COLOR, color.data());
    QCOMPARE(color, (std::array<GLfloat, 4>{0, 0, 0, 0}));
    QVERIFY(glIsEnabled(GL_FOG));
    QVERIFY(glIsEnabled(GL_DEPTH_TEST));
    QVERIFY(glIsEnabled(GL_TEXTURE_2D));
    QVERIFY(!glIsEnabled(GL_CULL_FACE));
    QVERIFY(!glIsEnabled(GL_LIGHTING));
    QVERIFY(!glIsEnabled(GL_BLEND));
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    QCOMPARE(depthFunc, GL_LEQUAL);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    QVERIFY2(depthBits >= 24, "depth buffer too shallow");
    GLint colorBits[3] = {};
    glGetIntegerv(GL_RED_BITS, &colorBits[0]);
    glGetIntegerv(GL_GREEN_BITS, &colorBits[1]);
    glGetIntegerv(GL_BLUE_BITS, &colorBits[2]);
    QVERIFY(colorBits[0] + colorBits[1] + colorBits[2] >= 24);
    GLboolean doubleBuffered = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    QVERIFY(doubleBuffered);

    // The whole panel, in device pixels.
    const int side = qRound(440 * form.Screen->devicePixelRatioF());
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    QCOMPARE(viewport, (std::array<GLint, 4>{0, 0, side, side}));

    // gluPerspective(90, 1, 1, 100) written out: cot(45 degrees) is 1.
    const std::array<double, 16> expected = {1, 0, 0,           0,  0, 1, 0,           0,
                                             0, 0, -101.0 / 99, -1, 0, 0, -200.0 / 99, 0};
    std::array<GLfloat, 16> projection{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(std::abs(projection[i] - expected[i]) < 1e-6, qPrintable(QString::number(i)));
    std::array<GLfloat, 16> modelview{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    QCOMPARE(modelview, (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    GLint matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    QCOMPARE(matrixMode, GL_MODELVIEW);

    QCOMPARE(v.surface.calls, (QStringList{"GetDC", "ChoosePixelFormat", "SetPixelFormat",
                                           "wglCreateContext", "wglMakeCurrent"}));
}

void RenderContextTest::endingAnOpenViewGivesEverythingBack_data() {
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("closed, then destroyed") << true;
    QTest::newRow("destroyed without being closed") << false;
}

void RenderContextTest::endingAnOpenViewGivesEverythingBack() {
    QFETCH(bool, closedFirst);
    const QStringList releasing{"wglMakeCurrent(null)", "wglDeleteContext", "ReleaseDC"};

    TestView v;
    QVERIFY(v.Open());
    QCOMPARE(v.surface.outstandingDCs, 1);
    QCOMPARE(v.surface.outstandingRCs, 1);
    v.surface.calls.clear();
    if (closedFirst) {
        QVERIFY(v.form->close());
        QVERIFY(!I::glReady(*v.form));
        QCOMPARE(v.form->Screen->caption(), QStringLiteral("OpenGL is not initialized!"));
        QCOMPARE(v.surface.calls, releasing);
        QVERIFY(!AnyGlContextCurrent());
        // The view is closed; destroying the window finds nothing more to give back.
        v.surface.calls.clear();
        v.Destroy();
        QCOMPARE(v.surface.calls, QStringList());
    } else {
        v.Destroy();
        QCOMPARE(v.surface.calls, releasing);
    }
    QCOMPARE(v.surface.outstandingDCs, 0);
    QCOMPARE(v.surface.outstandingRCs, 0);
    QVERIFY(!AnyGlContextCurrent());
}

void RenderContextTest::secondShowChangesNothing() {
    TestView v;
    QVERIFY(v.Open());
    const platform::HGLRC rc = I::hRC(*v.form);
    const qsizetype calls = v.surface.calls.size();
    v.form->hide();
    QVERIFY(v.Show());
    QCOMPARE(v.surface.calls.size(), calls);
    QCOMPARE(I::hRC(*v.form), rc);
    QVERIFY(I::glReady(*v.form));
}

void RenderContextTest::failingStepIsReportedAndLeaksNothing_data() {
    QTest::addColumn<RecordingSurface::Step>("step");
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("message");
    // Every surface call of the attempt: the steps up to the failing one, then what was
    // given back.
    QTest::addColumn<QStringList>("calls");

    using S = RecordingSurface::Step;
    const QStringList upToFormat{"GetDC", "ChoosePixelFormat"};
    QTest::newRow("no pixel format")
        << S::ChoosePixelFormat << 2000u << "ChoosePixelFormat failed 2000."
        << upToFormat + QStringList{"ReleaseDC"};
    QTest::newRow("format refused") << S::SetPixelFormat << 0u << "SetPixelFormat failed 0."
                                    << upToFormat + QStringList{"SetPixelFormat", "ReleaseDC"};
    QTest::newRow("no context") << S::CreateContext << 8u << "wglCreateContext failed 8."
                                << upToFormat + QStringList{"SetPixelFormat", "wglCreateContext",
                                                            "ReleaseDC"};
    // The largest code shows that it is written unsigned.
    QTest::newRow("context not current")
        << S::MakeCurrent << 4294967295u << "wglMakeCurrent failed 4294967295."
        << upToFormat + QStringList{"SetPixelFormat", "wglCreateContext", "wglMakeCurrent",
                                    "wglDeleteContext", "ReleaseDC"};
    // A null device context goes on to fail at the next step, which reports it as an
    // invalid argument; there is nothing to give back.
    QTest::newRow("no device context")
        << S::GetDC << 6u << "ChoosePixelFormat failed 22." << upToFormat;
}

void RenderContextTest::failingStepIsReportedAndLeaksNothing() {
    QFETCH(RecordingSurface::Step, step);
    QFETCH(uint, code);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);

    ErrorBoxWatcher boxes;
    TestView v;
    RecordingSurface& surface = v.surface;
    surface.FailAt(step, code);
    QVERIFY(v.Show());
    TMainForm* form = v.form.get();

    QCOMPARE(boxes.seen.size(), 1);
    const ErrorBoxWatcher::Seen& box = boxes.seen.front();
    QCOMPARE(box.text, message);
    QCOMPARE(box.caption, QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    // The window stays, with an empty black panel, and nothing is left behind.
    QVERIFY(form->isVisible());
    QVERIFY(!I::glReady(*form));
    QCOMPARE(form->Screen->caption(), QString());
    QCOMPARE(form->Screen->color(), QColor(Qt::black));
    QCOMPARE(surface.outstandingDCs, 0);
    QCOMPARE(surface.outstandingRCs, 0);
    QVERIFY(!AnyGlContextCurrent());
    QCOMPARE(surface.calls, calls);

    // Idle turns draw nothing and let the loop sleep.
    bool done = true;
    form->ApplicationEvents1Idle(form, done);
    QVERIFY(done);
    QCOMPARE(surface.swaps, 0);
    QCOMPARE(I::angle(*form), 0);

    // Closing, and then destroying the window, touch no surface at all.
    surface.calls.clear();
    QVERIFY(form->close());
    v.Destroy();
    QCOMPARE(surface.calls, QStringList());
    QCOMPARE(boxes.seen.size(), 1);
}

BRUMALIS_TEST_MAIN(RenderContextTest)
#include "render_context_test.moc"
