// SPDX-License-Identifier: GPL-3.0-or-later
// The application loop's idle turns: continuous while a handler asks for them, asleep
// otherwise, and never at the expense of input, repaints or the error box.

#include "display_server.h"
#include "modal_answerer.h"
#include "platform/application/application.h"
#include "platform/application/application_events.h"
#include "test_main.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

platform::Application& App() {
    return *platform::App();
}

// A main window that notes the idle turn at which it last painted or was pressed.
class TurnWindow : public QWidget {
public:
    std::function<int()> turn;
    int paintedAt = -1;
    bool throwOnPress = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Qt::darkCyan);
        paintedAt = turn();
    }
    // Guarded as the program's handlers are, so nothing unwinds through Qt.
    void mousePressEvent(QMouseEvent*) override {
        platform::Guarded([this] {
            if (throwOnPress)
                throw std::runtime_error("pressed too hard");
        });
    }
};

// A posted event, and the idle turn at which it was delivered.
class Receiver : public QObject {
public:
    std::function<int()> turn;
    int deliveredAt = -1;
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        deliveredAt = turn();
        return true;
    }
};

// A main window that counts how often it was asked to close.
class ClosingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

} // namespace

class IdleLoopTest : public QObject {
    Q_OBJECT

private slots:
    void continuousTurnsLetEveryKindOfEventThrough();
    void turnsThatLeaveDoneTrueLetTheLoopSleep();
    void anExceptionFromAnIdleHandlerIsReportedAndTheLoopGoesOn();
    void anExceptionFromAnEventHandlerIsReportedAndTheLoopGoesOn();
    void deleteLaterRunsWhileTheLoopGoesOn_data();
    void deleteLaterRunsWhileTheLoopGoesOn();
    void everyWayOfEndingTheLoopEndsItOnce_data();
    void everyWayOfEndingTheLoopEndsItOnce();
    void aModalDialogRunsNoIdleTurns();
};

void IdleLoopTest::continuousTurnsLetEveryKindOfEventThrough() {
    TurnWindow window;
    window.resize(200, 100);
    Receiver receiver;
    platform::ApplicationEvents events(&window);
    int turns = 0;
    int postedAt = -1, updateAt = -1, closeAt = -1;
    window.turn = receiver.turn = [&] { return turns; };

    connect(&events, &platform::ApplicationEvents::OnIdle, &window, [&](QObject*, bool& done) {
        ++turns;
        // Each turn stands for a frame that takes its time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (turns == 10) {
            postedAt = turns;
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        } else if (turns == 20 && window.isVisible()) {
            updateAt = turns;
            window.update();
        } else if (turns == 40) {
            closeAt = turns;
            // The close button's message, the long way round: through the X server.
            RequestClose(window.winId());
        } else if (turns > 5000) {
            App().Terminate(); // starved: end the loop so the test can fail
        }
        done = false;
    });

    QCOMPARE(App().Run(&window), 0);
    // Posted events come before the next turn, repaints within a turn or two, and the
    // close button's message long before the safety stop.
    QCOMPARE(receiver.deliveredAt, postedAt);
    QVERIFY(updateAt > 0);
    QVERIFY2(window.paintedAt >= updateAt && window.paintedAt <= updateAt + 2,
             qPrintable(QStringLiteral("painted at turn %1").arg(window.paintedAt)));
    QVERIFY2(turns < closeAt + 100, qPrintable(QStringLiteral("closed at turn %1").arg(turns)));
    QVERIFY(!window.isVisible());
}

void IdleLoopTest::turnsThatLeaveDoneTrueLetTheLoopSleep() {
    QWidget window;
    platform::ApplicationEvents events(&window);
    int turns = 0;
    int timerTurns = -1;
    connect(&events, &platform::ApplicationEvents::OnIdle, &window,
            [&](QObject* sender, bool& done) {
                QCOMPARE(sender, &events);
                QVERIFY(done); // each turn starts with Done set
                ++turns;
                // The timer is an event too: a turn follows it.
                if (timerTurns >= 0)
                    App().Terminate();
            });
    // Nothing else happens meanwhile: the span in which a spinning loop would show.
    QTimer::singleShot(300, &window, [&] { timerTurns = turns; });
    App().Run(&window);
    // A loop that spun would have taken thousands of turns in 300 ms; a sleeping one takes
    // one per batch of events (showing the window, the timers).
    QVERIFY2(turns < 50, qPrintable(QString::number(turns)));
    QVERIFY(timerTurns >= 1);
    QVERIFY(turns > timerTurns);
}

void IdleLoopTest::anExceptionFromAnIdleHandlerIsReportedAndTheLoopGoesOn() {
    ErrorBoxWatcher boxes;
    QWidget window;
    platform::ApplicationEvents events(&window);
    int turns = 0;
    connect(&events, &platform::ApplicationEvents::OnIdle, &window, [&](QObject*, bool& done) {
        done = false;
        if (++turns == 3)
            throw std::runtime_error("the idle handler failed");
        if (turns == 20)
            App().Terminate();
    });
    App().Run(&window);
    QCOMPARE(turns, 20);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text, QStringLiteral("the idle handler failed."));
    QCOMPARE(boxes.seen.front().caption,
             QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QCOMPARE(boxes.seen.front().icon, QMessageBox::Critical);
}

void IdleLoopTest::anExceptionFromAnEventHandlerIsReportedAndTheLoopGoesOn() {
    ErrorBoxWatcher boxes;
    TurnWindow window;
    window.turn = [] { return 0; };
    window.throwOnPress = true;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text, QStringLiteral("pressed too hard."));
    // Still working afterwards.
    window.throwOnPress = false;
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(window.isVisible());
}

void IdleLoopTest::deleteLaterRunsWhileTheLoopGoesOn_data() {
    QTest::addColumn<bool>("fromAnEvent");
    QTest::newRow("asked for in an idle turn") << false;
    QTest::newRow("asked for in an event handler") << true;
}

void IdleLoopTest::deleteLaterRunsWhileTheLoopGoesOn() {
    QFETCH(bool, fromAnEvent);
    QWidget window;
    platform::ApplicationEvents events(&window);
    int turns = 0, askedAt = -1, goneAt = -1;
    QPointer<QObject> doomed = new QObject;
    connect(doomed, &QObject::destroyed, &window, [&] { goneAt = turns; });
    const auto ask = [&] {
        askedAt = turns;
        doomed->deleteLater();
    };
    connect(&events, &platform::ApplicationEvents::OnIdle, &window, [&](QObject*, bool& done) {
        ++turns;
        if (turns == 5) {
            if (fromAnEvent)
                QTimer::singleShot(0, &window, ask);
            else
                ask();
        }
        if (turns == 50)
            App().Terminate();
        done = false;
    });
    App().Run(&window);
    QVERIFY(askedAt >= 5);
    // Gone at the next pass of the loop, not kept until the loop ends.
    QVERIFY2(goneAt >= askedAt && goneAt <= askedAt + 2,
             qPrintable(QStringLiteral("asked at turn %1, gone at %2").arg(askedAt).arg(goneAt)));
    QVERIFY(doomed.isNull());
}

void IdleLoopTest::everyWayOfEndingTheLoopEndsItOnce_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("QCoreApplication::quit") << QStringLiteral("quit");
    QTest::newRow("closing the main window") << QStringLiteral("close");
    QTest::newRow("Terminate") << QStringLiteral("terminate");
}

void IdleLoopTest::everyWayOfEndingTheLoopEndsItOnce() {
    QFETCH(QString, how);
    ClosingWindow window;
    platform::ApplicationEvents events(&window);
    int turns = 0, endedAt = -1, aboutToQuitAt = -1, aboutToQuitCount = 0;
    QMetaObject::Connection watch = connect(&App(), &QCoreApplication::aboutToQuit, &window, [&] {
        ++aboutToQuitCount;
        aboutToQuitAt = turns;
    });
    connect(&events, &platform::ApplicationEvents::OnIdle, &window, [&](QObject*, bool& done) {
        ++turns;
        if (turns == 10) {
            endedAt = turns;
            if (how == QLatin1String("quit"))
                QCoreApplication::quit();
            else if (how == QLatin1String("close"))
                window.close();
            else
                App().Terminate();
        } else if (turns > 5000) {
            App().Terminate(); // never ended: stop so that the test can fail
        }
        done = false;
    });
    QCOMPARE(App().Run(&window), 0);
    disconnect(watch);
    QCOMPARE(turns, endedAt);
    QCOMPARE(aboutToQuitCount, 1);
    QCOMPARE(aboutToQuitAt, endedAt);
    // quit() goes through the main window's close, as the program's shutdown relies on.
    QCOMPARE(window.closes, how == QLatin1String("terminate") ? 0 : 1);
    QVERIFY(how == QLatin1String("terminate") || !window.isVisible());
}

void IdleLoopTest::aModalDialogRunsNoIdleTurns() {
    QWidget window;
    platform::ApplicationEvents events(&window);
    int turns = 0, turnsBeforeDialog = -1, turnsAfterDialog = -1, dialogTicks = 0;
    QTimer tick; // counts passes of the dialog's loop, to show that it ran
    connect(&tick, &QTimer::timeout, &window, [&] { ++dialogTicks; });
    // Opened from an event handler, as a button opens the colour chooser.
    const auto openDialog = [&] {
        QDialog dialog(&window);
        // Open for a span in which the dialog's loop passes many times: idle turns would show.
        QTimer::singleShot(300, &dialog, &QDialog::accept);
        tick.start(10);
        turnsBeforeDialog = turns;
        dialog.exec();
        turnsAfterDialog = turns;
        tick.stop();
    };
    connect(&events, &platform::ApplicationEvents::OnIdle, &window, [&](QObject*, bool& done) {
        ++turns;
        if (turns == 3)
            QTimer::singleShot(0, &window, openDialog);
        else if (turns == 20 || turns > 5000)
            App().Terminate();
        done = false;
    });
    App().Run(&window);
    QVERIFY(dialogTicks > 5);
    // The modal loop ran for 300 ms without a single idle turn, and the turns went on after.
    QVERIFY(turnsBeforeDialog >= 3);
    QCOMPARE(turnsAfterDialog, turnsBeforeDialog);
    QCOMPARE(turns, 20);
}

BRUMALIS_TEST_MAIN(IdleLoopTest)
#include "idle_loop_test.moc"
