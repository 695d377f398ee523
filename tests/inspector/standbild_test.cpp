// SPDX-License-Identifier: GPL-3.0-or-later
// Standbild: the cubes held still, so that a learner can read one pixel and work it out. The
// loop sleeps while they are held, draws one frame for whatever changes, turns them a degree
// at a step, and lets them turn on from the same angle.

#include "cover_window.h"
#include "display_server.h"
#include "gl_view_state.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"
#include "view/cube_scene.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <vector>

using I = TMainFormTestAccess;

class StandbildTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void heldCubesStayStillAndTheLoopSleeps();
    void aFogChangeDrawsOneFrameAtTheHeldAngle();
    void aStepTurnsTheHeldCubesOneDegree();
    void lettingGoTurnsOnFromTheHeldAngle();
    void uncoveredHeldCubesAreDrawnAgain();

private:
    // Presses Pause on the main window and lets the loop draw the one frame holding asks for.
    void Hold();
    TMainForm& form() { return *view_->form; }
    QAction* freeze() { return I::inspector(form()).freezeAction(); }

    std::unique_ptr<TestView> view_;
    // The angle of every frame swapped, in order.
    std::vector<std::int32_t> angles_;
    int turns_ = 0;
};

void StandbildTest::init() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    angles_.clear();
    const std::function<void()> readBack = view_->surface.beforeSwap;
    view_->surface.beforeSwap = [this, readBack] {
        readBack();
        angles_.push_back(I::angle(form()));
    };
    turns_ = 0;
    auto* counter = new platform::ApplicationEvents(&form());
    connect(counter, &platform::ApplicationEvents::OnIdle, this,
            [this](QObject*, bool&) { ++turns_; });
    // Turning first, as the user finds it.
    QVERIFY(RunLoopUntil(form(), [this] { return angles_.size() > 5; }));
}

void StandbildTest::cleanup() {
    view_.reset();
}

void StandbildTest::Hold() {
    QTest::keyClick(&form(), Qt::Key_Pause);
    QVERIFY(freeze()->isChecked());
    const std::size_t frames = angles_.size();
    QVERIFY(RunLoopUntil(form(), [&] { return angles_.size() > frames; }));
}

void StandbildTest::heldCubesStayStillAndTheLoopSleeps() {
    Hold();
    const std::int32_t held = I::angle(form());
    const int swaps = view_->surface.swaps;
    const int turns = turns_;
    QWindow* window = ShownViewWindow();
    QVERIFY(window != nullptr);
    const QImage first = GrabFromDisplay(window->winId());
    QVERIFY(!first.isNull());
    // Nothing is to happen, so there is no event to wait for: half a second of the loop.
    QElapsedTimer span;
    span.start();
    RunLoopUntil(form(), [&] { return span.elapsed() >= 500; });
    QCOMPARE(view_->surface.swaps, swaps);
    QCOMPARE(I::angle(form()), held);
    QCOMPARE(GrabFromDisplay(window->winId()), first);
    // Asleep but for the poll's own wake-ups, a hundred in the half second.
    QVERIFY2(turns_ - turns < 150, qPrintable(QString::number(turns_ - turns)));
}

void StandbildTest::aFogChangeDrawsOneFrameAtTheHeldAngle() {
    Hold();
    const std::int32_t held = I::angle(form());
    const QImage before = view_->lastFrame;
    const std::size_t frames = angles_.size();
    form().tbFogDens->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form().tbFogDens, Qt::Key_End);
    QVERIFY(RunLoopUntil(form(), [&] { return angles_.size() > frames; }));
    QCOMPARE(angles_.size(), frames + 1);
    QCOMPARE(angles_.back(), held);
    // Density 1 fogs the near cubes far more than 0.35 did.
    QVERIFY(view_->lastFrame != before);
}

void StandbildTest::aStepTurnsTheHeldCubesOneDegree() {
    Hold();
    const std::int32_t held = I::angle(form());
    const std::size_t frames = angles_.size();
    QTest::keyClick(&form(), Qt::Key_F6);
    QVERIFY(RunLoopUntil(form(), [&] { return angles_.size() > frames; }));
    QCOMPARE(angles_.size(), frames + 1);
    QCOMPARE(angles_.back(), view::NextAngle(held));
    QVERIFY(freeze()->isChecked());
}

void StandbildTest::lettingGoTurnsOnFromTheHeldAngle() {
    Hold();
    const std::int32_t held = I::angle(form());
    const std::size_t frames = angles_.size();
    QTest::keyClick(&form(), Qt::Key_Pause);
    QVERIFY(!freeze()->isChecked());
    QVERIFY(RunLoopUntil(form(), [&] { return angles_.size() > frames + 5; }));
    QCOMPARE(angles_[frames], view::NextAngle(held));
    QCOMPARE(angles_[frames + 1], view::NextAngle(view::NextAngle(held)));
}

void StandbildTest::uncoveredHeldCubesAreDrawnAgain() {
    Hold();
    QWindow* window = ShownViewWindow();
    QVERIFY(window != nullptr);
    const QImage shown = GrabFromDisplay(window->winId());
    const std::int32_t held = I::angle(form());
    std::size_t frames = angles_.size();
    {
        // Another window over the picture wipes what the screen showed of it.
        const CoverWindow cover(QRect(window->mapToGlobal(QPoint(0, 0)), QSize(440, 440)));
        QTRY_VERIFY(GrabFromDisplay(window->winId()) != shown);
        frames = angles_.size();
    }
    QVERIFY(RunLoopUntil(form(), [&] { return angles_.size() > frames; }));
    QCOMPARE(angles_.back(), held);
    QTRY_COMPARE(GrabFromDisplay(window->winId()), shown);
}

BRUMALIS_TEST_MAIN(StandbildTest)
#include "standbild_test.moc"
