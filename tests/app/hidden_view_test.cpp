// Frames nobody can see are not drawn: while the view is minimised or hidden the loop sleeps,
// and the frames come back with the view.

#include "inspector.h"
#include "recording_surface.h"
#include "test_main.h"

#include <QTest>
#include <QTimer>
#include <functional>

// Xlib last: it defines macros (None, Bool, Status) that clash with names in Qt.
#include <X11/Xlib.h>

namespace {

// What a window manager does to a window it minimises, and to one it restores: it unmaps
// and maps it. The program itself still thinks it is shown.
void MapThroughTheDisplay(WId window, bool mapped) {
    Display* display = XOpenDisplay(nullptr);
    if (mapped)
        XMapWindow(display, static_cast<::Window>(window));
    else
        XUnmapWindow(display, static_cast<::Window>(window));
    XCloseDisplay(display);
}

} // namespace

class HiddenViewTest : public QObject {
    Q_OBJECT

private slots:
    void framesStopWhileTheViewIsNotSeenAndComeBackWithIt_data();
    void framesStopWhileTheViewIsNotSeenAndComeBackWithIt();
};

void HiddenViewTest::framesStopWhileTheViewIsNotSeenAndComeBackWithIt_data() {
    QTest::addColumn<bool>("byTheWindowManager");
    QTest::newRow("minimised by the window manager") << true;
    QTest::newRow("hidden by the program") << false;
}

void HiddenViewTest::framesStopWhileTheViewIsNotSeenAndComeBackWithIt() {
    QFETCH(bool, byTheWindowManager);
    RecordingSurface surface;
    TMainForm form(surface);
    platform::ApplicationEvents counter(&form);
    int turns = 0;
    connect(&counter, &platform::ApplicationEvents::OnIdle, &form,
            [&](QObject*, bool&) { ++turns; });

    const auto setShown = [&](bool shown) {
        if (byTheWindowManager)
            MapThroughTheDisplay(form.winId(), shown);
        else
            form.setVisible(shown);
    };
    // Frames and turns at each stage: running, out of sight for 500 ms, back for 500 ms.
    int framesBefore = -1, framesHidden = -1, turnsHidden = -1;
    int framesAfter = -1;
    QTimer::singleShot(500, &form, [&] {
        framesBefore = surface.swaps;
        setShown(false);
        // Give the display a moment to say so; a frame or two may still come meanwhile.
        QTimer::singleShot(100, &form, [&] {
            const int frames = surface.swaps, turnsThen = turns;
            QTimer::singleShot(500, &form, [&, frames, turnsThen] {
                framesHidden = surface.swaps - frames;
                turnsHidden = turns - turnsThen;
                const int framesThen = surface.swaps;
                setShown(true);
                QTimer::singleShot(500, &form, [&, framesThen] {
                    framesAfter = surface.swaps - framesThen;
                    platform::App()->Terminate();
                });
            });
        });
    });
    platform::App()->Run(&form);

    QVERIFY(TMainFormInspector::glReady(form));
    QVERIFY2(framesBefore > 10, qPrintable(QString::number(framesBefore)));
    // Out of sight: not a frame, and the loop asleep but for the few events of the change.
    QCOMPARE(framesHidden, 0);
    QVERIFY2(turnsHidden < 20, qPrintable(QString::number(turnsHidden)));
    // Back in sight: frames again, without any help.
    QVERIFY2(framesAfter > 10, qPrintable(QString::number(framesAfter)));
}

BRUMALIS_TEST_MAIN(HiddenViewTest)
#include "hidden_view_test.moc"
