// SPDX-License-Identifier: GPL-3.0-or-later
// Shader-Nebel alone in the inspector window on a 1920 x 1080 screen: there is room beside the
// main window for the twin's picture at the view's own size, and what the twin shows there,
// pixel for pixel, is the held view's frame within one step of 255.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_view.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <memory>

using I = TMainFormTestAccess;

class TwinWholeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theTwinShowsTheHeldFrameWholeAtTheViewsSize();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
    std::unique_ptr<TestView> view_;
};

void TwinWholeTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    QCOMPARE(view_->form->screen()->size(), QSize(1920, 1080));
}

void TwinWholeTest::cleanupTestCase() {
    view_.reset();
}

void TwinWholeTest::theTwinShowsTheHeldFrameWholeAtTheViewsSize() {
    TMainForm& form = *view_->form;
    I::angle(form) = 40;
    Inspector().freezeAction()->setChecked(true);
    Inspector().shaderAction()->trigger();
    inspector::ShaderFog* fog = Inspector().shaderFog();
    inspector::TwinView* twin = inspector::TestAccess(fog).twin();
    QVERIFY(twin != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(twin->window()));
    // The view's size in Qt's logical pixels, and so the twin's: no scaling down here.
    QTRY_COMPARE(twin->size(), form.Screen->size());
    QVERIFY(twin->visibleRegion().boundingRect() == twin->rect());
    // The held frame, and the twin's picture of it once the proof has compared the two.
    const int compared = inspector::TestAccess(fog).comparisons();
    const QImage frame = view_->DrawFrame();
    QVERIFY(RunLoopUntil(form, [&] {
        return inspector::TestAccess(fog).comparisons() > compared &&
               inspector::TestAccess(twin).lastAngle() == 40;
    }));
    QImage shown;
    int largest = 256;
    QTRY_VERIFY2(
        [&] {
            shown = twin->grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (shown.size() != frame.size())
                return false;
            largest = 0;
            for (int y = 0; y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x) {
                    const QRgb a = frame.pixel(x, y);
                    const QRgb b = shown.pixel(x, y);
                    largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                        std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                }
            return largest <= 1;
        }(),
        qPrintable(QStringLiteral("twin %1x%2, frame %3x%4, largest difference %5/255")
                       .arg(shown.width())
                       .arg(shown.height())
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(largest)));
}

BRUMALIS_TEST_MAIN(TwinWholeTest)
#include "twin_whole_test.moc"
