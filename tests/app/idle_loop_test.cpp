// The application loop's idle turns: continuous while a handler asks for them, asleep
// otherwise, and never at the expense of input, repaints or the error box.

#include "error_box_watcher.h"
#include "platform/application.h"
#include "platform/application_events.h"
#include "test_main.h"

#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

// Xlib last: it defines macros (None, Bool, Status) that clash with names in Qt.
#include "close_request.h"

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
    void mousePressEvent(QMouseEvent*) override {
        if (throwOnPress)
            throw std::runtime_error("pressed too hard");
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

// The close button's message, the long way round: through the X server.
void RequestCloseThroughTheDisplay(WId window) {
    Display* display = XOpenDisplay(nullptr);
    SendCloseRequest(display, static_cast<::Window>(window));
    XCloseDisplay(display);
}

} // namespace

class IdleLoopTest : public QObject {
    Q_OBJECT

private slots:
    void continuousTurnsLetEveryKindOfEventThrough();
    void turnsThatLeaveDoneTrueLetTheLoopSleep();
    void anExceptionFromAnIdleHandlerIsReportedAndTheLoopGoesOn();
    void anExceptionFromAnEventHandlerIsReportedAndTheLoopGoesOn();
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
            RequestCloseThroughTheDisplay(window.winId());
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
    QVERIFY(App().Terminated());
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
    QTest::ignoreMessage(QtWarningMsg,
                         "Mouse event \"MousePress\" not accepted by receiving widget");
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text, QStringLiteral("pressed too hard."));
    // Still working afterwards.
    window.throwOnPress = false;
    QTest::mouseClick(&window, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(window.isVisible());
}

BRUMALIS_TEST_MAIN(IdleLoopTest)
#include "idle_loop_test.moc"
