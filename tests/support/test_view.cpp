// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_view.h"

#include "gl_view_state.h"

#include <GL/gl.h>
#include <QTest>

TestView::TestView(const view::FogEntryPoints& fogEntryPoints)
    : form(std::make_unique<TMainForm>(surface, fogEntryPoints)) {
    surface.beforeSwap = [this] { lastFrame = ReadBackBuffer(Side(), Side()); };
}

TestView::~TestView() {
    // The form gives its contexts back through the surface, so it goes first.
    form.reset();
}

bool TestView::Show() {
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return false;
    // With no window manager on the test display, nothing else activates it.
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
}

bool TestView::Open() {
    if (!Show())
        return false;
    // The picture is a native window of its own over the panel; swapping before it is on
    // screen would be undefined.
    const bool glWindowShown = QTest::qWaitFor([] { return ShownViewWindow() != nullptr; });
    const bool open = glWindowShown && TMainFormTestAccess::glReady(*form) && AnyGlContextCurrent();
    static bool logged = false;
    if (open && !logged) {
        // Once, so a run on the wrong driver is easy to spot.
        qInfo("GL_RENDERER: %s, GL_VERSION: %s", glGetString(GL_RENDERER), glGetString(GL_VERSION));
        logged = true;
    }
    return open;
}

void TestView::Destroy() {
    form.reset();
}

int TestView::Side() const {
    return qRound(440 * form->Screen->devicePixelRatioF());
}

const QImage& TestView::DrawFrame() {
    lastFrame = QImage();
    TMainFormTestAccess::DrawScene(*form);
    return lastFrame;
}

QColor TestView::PixelOfNextFrame(QPoint at) {
    const QImage& frame = DrawFrame();
    if (frame.isNull())
        return {};
    // The frame's alpha is not part of the picture.
    return QColor(frame.pixelColor(at * form->Screen->devicePixelRatioF()).rgb());
}

void TestView::SetFog(const fog::FogState& fog) {
    TMainFormTestAccess::fog(*form) = fog;
    TMainFormTestAccess::ApplyFog(*form);
}

bool TestView::ShowCurveWindow() {
    const inspector::InspectorTestAccess inspector = TMainFormTestAccess::inspector(*form);
    if (!inspector.curveWindow() || !inspector.curveWindow()->isVisible())
        inspector.ToggleCurveWindow();
    return QTest::qWaitForWindowExposed(inspector.curveWindow());
}
