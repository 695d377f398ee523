// SPDX-License-Identifier: GPL-3.0-or-later
// The program run as main() runs it, on the real surface and through its own loop, watched
// from inside that loop: the picture on screen changes, frames follow each other many times a
// second, and once the view is closed the loop sleeps.

#include "display_server.h"
#include "gl_view_state.h"
#include "main_form_test_access.h"
#include "program.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

using I = TMainFormTestAccess;

namespace {

// The cubes turn about one axis only, so two frames show the same picture exactly when they
// stand at the same angle; 360 degrees stands where 0 does.
bool SamePicture(int angle, int otherAngle) {
    return angle % 360 == otherAngle % 360;
}

// What the loop did while the test looked on.
struct Run {
    bool viewOpened = false;
    bool timedOut = false;
    QImage firstGrab;
    QImage secondGrab;
    int firstAngle = -1;
    int secondAngle = -1;
    int framesBetweenGrabs = 0;
    double secondsBetweenGrabs = 0;
    int turnsWhileClosed = -1;
    int status = -1;
};

} // namespace

class FrameLoopTest : public QObject {
    Q_OBJECT

private slots:
    void theProgramAnimatesUntilItsViewClosesAndThenSleeps();
};

void FrameLoopTest::theProgramAnimatesUntilItsViewClosesAndThenSleeps() {
    Run run;
    int turns = 0;
    int frames = 0;
    int lastAngle = 0;
    QElapsedTimer clock;
    QTimer poll;
    QTimer step;
    step.setSingleShot(true);
    QTimer deadline;
    deadline.setSingleShot(true);

    const auto closeWindow = [] {
        if (I::RunningForm() != nullptr)
            RequestClose(I::RunningForm()->winId());
    };
    const auto after = [&step](int ms, auto next) {
        step.disconnect();
        connect(&step, &QTimer::timeout, next);
        step.start(ms);
    };

    // The second grab. Frames that came a whole number of turns round (361 angles) show the
    // first picture again, which says nothing about the loop: then it looks again a little
    // later, as often as needed within the time the test allows.
    std::function<void()> secondGrab = [&] {
        run.secondGrab = GrabFromDisplay(ShownViewWindow()->winId());
        run.secondAngle = I::angle(*I::RunningForm());
        if (SamePicture(run.firstAngle, run.secondAngle) && clock.elapsed() < 5000) {
            after(20, secondGrab);
            return;
        }
        run.framesBetweenGrabs = frames;
        run.secondsBetweenGrabs = static_cast<double>(clock.elapsed()) / 1000.0;
        // The view closes as it does when the window closes, but the program runs on.
        platform::CloseAction action = platform::CloseAction::Free;
        I::RunningForm()->FormClose(I::RunningForm(), action);
        turns = 0;
        // Nothing is to happen while the view is closed, so no event ends the wait: a span
        // in which a loop that spun would take thousands of turns.
        after(300, [&] {
            run.turnsWhileClosed = turns;
            closeWindow();
        });
    };

    // Each step runs inside the program's loop; none of them waits in a loop of its own.
    QTimer::singleShot(0, [&] {
        QVERIFY(I::RunningForm() != nullptr);
        // Connected after the form's own handler, so it sees each turn's frame once drawn.
        connect(I::RunningForm()->ApplicationEvents1, &platform::ApplicationEvents::OnIdle, &poll,
                [&](QObject*, bool&) {
                    ++turns;
                    const int angle = I::angle(*I::RunningForm());
                    // One degree per frame, and 361 angles before they come round.
                    frames += (angle - lastAngle + 361) % 361;
                    lastAngle = angle;
                });
        poll.start(10);
    });
    connect(&poll, &QTimer::timeout, [&] {
        if (I::RunningForm()->Screen->caption() != QStringLiteral("OpenGL is ready to render!") ||
            ShownViewWindow() == nullptr)
            return;
        poll.stop();
        run.viewOpened = true;
        // The first frames of a new view may still be on their way to the display; a tenth of a
        // second lets them arrive before the picture is taken to compare with.
        after(100, [&] {
            run.firstGrab = GrabFromDisplay(ShownViewWindow()->winId());
            run.firstAngle = I::angle(*I::RunningForm());
            frames = 0;
            clock.start();
            // The frame rate is counted over half a second, long enough for many frames.
            after(500, secondGrab);
        });
    });
    connect(&deadline, &QTimer::timeout, [&] {
        run.timedOut = true;
        closeWindow();
    });
    deadline.start(20000);

    run.status = RunProgram(*platform::App());
    poll.stop();
    step.stop();
    deadline.stop();

    QVERIFY2(!run.timedOut, "the program was still running after 20 s");
    QCOMPARE(run.status, 0);
    QVERIFY2(run.viewOpened, "the view never opened");
    QVERIFY(!run.firstGrab.isNull());
    QVERIFY(!run.secondGrab.isNull());
    qInfo("%d frames in %.3f s; %d idle turns in 300 ms with the view closed",
          run.framesBetweenGrabs, run.secondsBetweenGrabs, run.turnsWhileClosed);
    // Generous: the point is that frames keep coming, not how fast.
    QVERIFY2(run.framesBetweenGrabs > 20 * run.secondsBetweenGrabs,
             qPrintable(QStringLiteral("%1 frames in %2 s of loop time")
                            .arg(run.framesBetweenGrabs)
                            .arg(run.secondsBetweenGrabs)));
    QVERIFY2(!SamePicture(run.firstAngle, run.secondAngle),
             qPrintable(QStringLiteral("the angle stood at %1 at both grabs").arg(run.firstAngle)));
    // What was drawn is what the display shows.
    QVERIFY2(run.secondGrab != run.firstGrab,
             qPrintable(QStringLiteral("the picture on screen did not change from angle %1 to %2")
                            .arg(run.firstAngle)
                            .arg(run.secondAngle)));
    // A loop that spun would take thousands of turns; a sleeping one wakes for the few events
    // that closing the view causes.
    QVERIFY2(run.turnsWhileClosed >= 0 && run.turnsWhileClosed < 20,
             qPrintable(QStringLiteral("%1 idle turns in 300 ms with the view closed")
                            .arg(run.turnsWhileClosed)));
}

BRUMALIS_TEST_MAIN(FrameLoopTest)
#include "frame_loop_test.moc"
