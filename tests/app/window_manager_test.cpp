// SPDX-License-Identifier: GPL-3.0-or-later
// The curve window under a real window manager: Openbox on an Xvfb of the test's own, with
// the screen size it is given, the real program in it, driven by keys and by the moves the
// window manager makes for a user. The rest of the suite runs without a window manager, where
// no frame counts and nothing else moves a window.

#include "display_input.h"
#include "window_property.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QTest>
#include <optional>

// Xlib last: it defines macros (None, Bool, Status) that clash with names in Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kTimeoutMs = 20000;

int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// A client window as the window manager shows it: its frame included.
struct Framed {
    Window id;
    QRect outer;
};

class WmDisplay {
public:
    WmDisplay() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(&IgnoreXErrors); }
    ~WmDisplay() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool isOpen() const { return display_ != nullptr; }
    QRect rect() const { return {0, 0, DisplayWidth(display_, 0), DisplayHeight(display_, 0)}; }
    // The window that has the keyboard now.
    Window focused() const {
        Window window = 0;
        int revert = 0;
        XGetInputFocus(display_, &window, &revert);
        return window;
    }
    bool managed() const {
        return XGetSelectionOwner(display_, XInternAtom(display_, "WM_S0", False)) != 0;
    }

    // The viewable window of this title that the window manager lists, with its frame.
    std::optional<Framed> find(const QString& titlePrefix) const {
        XSync(display_, False);
        for (const unsigned long id : property(DefaultRootWindow(display_), "_NET_CLIENT_LIST")) {
            char* name = nullptr;
            if (!XFetchName(display_, id, &name) || name == nullptr)
                continue;
            const bool match = QString::fromLocal8Bit(name).startsWith(titlePrefix);
            XFree(name);
            XWindowAttributes attributes{};
            if (!match || !XGetWindowAttributes(display_, id, &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display_, id, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
            const QList<unsigned long> extents = property(id, "_NET_FRAME_EXTENTS");
            if (extents.size() != 4)
                continue; // not framed yet
            const QRect client(x, y, attributes.width, attributes.height);
            return Framed{
                id, client.adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
                                    static_cast<int>(extents[1]), static_cast<int>(extents[3]))};
        }
        return std::nullopt;
    }

    bool transient(Window id) const {
        Window owner = 0;
        return XGetTransientForHint(display_, id, &owner) != 0 && owner != 0;
    }
    // Lowest first.
    QList<unsigned long> stacking() const {
        return property(DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING");
    }

    // Asked of the window manager as a pager or a user's drag would: the frame to `to`.
    void moveFrame(Window id, QPoint to) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = XInternAtom(display_, "_NET_MOVERESIZE_WINDOW", False);
        event.xclient.format = 32;
        // North-west gravity, x and y given, from a pager.
        event.xclient.data.l[0] = 1 | (1 << 8) | (1 << 9) | (2 << 12);
        event.xclient.data.l[1] = to.x();
        event.xclient.data.l[2] = to.y();
        XSendEvent(display_, DefaultRootWindow(display_), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display_);
    }

    // What the window manager sends when its close button is clicked.
    void requestClose(Window id) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, id, False, NoEventMask, &event);
        XFlush(display_);
    }

private:
    QList<unsigned long> property(Window window, const char* name) const {
        return WindowProperty32(display_, window, name, 4096, AnyPropertyType);
    }

    Display* display_;
};

const QString kMainTitle = QStringLiteral("Brumalis by ");
const QString kCurveTitle = QStringLiteral("Nebelkurve");
constexpr unsigned long kF2 = 0xffbf;
constexpr unsigned long kEscape = 0xff1b;

} // namespace

// Where a window's frame is now, if it is on screen.
std::optional<QPoint> FrameAt(const WmDisplay& screen, const QString& title) {
    const std::optional<Framed> window = screen.find(title);
    return window ? std::optional<QPoint>(window->outer.topLeft()) : std::nullopt;
}

class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void curveWindowBesideTheMainWindowFollowsItAndStaysWhereTheUserPutsIt();

private:
    void StopAll();
    std::optional<Framed> WaitFor(const QString& title);
    bool WaitGone(const QString& title);

    QProcess xvfb_;
    QProcess openbox_;
    QProcess program_;
    std::optional<WmDisplay> screen_;
};

void WindowManagerTest::initTestCase() {
    const QByteArray size = qgetenv("WM_TEST_SCREEN");
    QVERIFY2(!size.isEmpty(), "WM_TEST_SCREEN names the screen, for example 1280x1024");
    // The server and the window manager are not ours: whatever a sanitizer run preloads into
    // the suite's processes is no business of theirs.
    QProcessEnvironment tools = QProcessEnvironment::systemEnvironment();
    tools.remove(QStringLiteral("LD_PRELOAD"));
    xvfb_.setProcessEnvironment(tools);
    // The server picks a free display number itself and says which.
    xvfb_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QString::fromLatin1(size + "x24"),
                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QVERIFY(xvfb_.waitForStarted());
    while (!xvfb_.canReadLine())
        QVERIFY2(xvfb_.waitForReadyRead(kTimeoutMs), "Xvfb named no display");
    const QByteArray number = xvfb_.readLine().trimmed();
    QVERIFY(!number.isEmpty());
    qputenv("DISPLAY", ":" + number);
    screen_.emplace();
    QVERIFY(screen_->isOpen());

    tools.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(":" + number));
    openbox_.setProcessEnvironment(tools);
    openbox_.start(QStringLiteral("openbox"), {});
    QVERIFY2(openbox_.waitForStarted(), "openbox is one of the suite's packages");
    QTRY_VERIFY_WITH_TIMEOUT(screen_->managed(), kTimeoutMs);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(":" + number));
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(BRUMALIS_EXECUTABLE), {});
    QVERIFY(program_.waitForStarted());
}

void WindowManagerTest::cleanupTestCase() {
    StopAll();
}

void WindowManagerTest::StopAll() {
    // Our own connection closed first: one the server drops ends the process.
    screen_.reset();
    for (QProcess* process : {&program_, &openbox_, &xvfb_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kTimeoutMs))
            process->kill();
        process->waitForFinished();
    }
}

std::optional<Framed> WindowManagerTest::WaitFor(const QString& title) {
    std::optional<Framed> found;
    if (!QTest::qWaitFor([&] { return (found = screen_->find(title)).has_value(); }, kTimeoutMs))
        return std::nullopt;
    return found;
}

bool WindowManagerTest::WaitGone(const QString& title) {
    return QTest::qWaitFor([&] { return !screen_->find(title).has_value(); }, kTimeoutMs);
}

void WindowManagerTest::curveWindowBesideTheMainWindowFollowsItAndStaysWhereTheUserPutsIt() {
    const std::optional<Framed> main = WaitFor(kMainTitle);
    QVERIFY(main);
    // New windows have the focus under Openbox, so F2 reaches the main window.
    PressKeyOnDisplay(kF2);
    std::optional<Framed> curve = WaitFor(kCurveTitle);
    QVERIFY(curve);
    // Frames and all: beside the main window, on the screen.
    QVERIFY2(!curve->outer.intersects(main->outer), "the curve window covers the main window");
    QVERIFY(screen_->rect().contains(curve->outer));
    // A window of the program like any other: not kept above the main window.
    QVERIFY(!screen_->transient(curve->id));
    ClickOnDisplay(main->outer.topLeft() + QPoint(main->outer.width() - 100, 40), 1);
    QTRY_VERIFY_WITH_TIMEOUT(
        screen_->stacking().indexOf(main->id) > screen_->stacking().indexOf(curve->id), kTimeoutMs);

    // The main window moved by the window manager: the curve window comes along.
    const QPoint besideMain = curve->outer.topLeft() - main->outer.topLeft();
    const QPoint mainTo = main->outer.topLeft() - QPoint(100, 60);
    screen_->moveFrame(main->id, mainTo);
    QVERIFY(QTest::qWaitFor([&] { return FrameAt(*screen_, kMainTitle) == mainTo; }, kTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kCurveTitle), std::optional(mainTo + besideMain),
                              kTimeoutMs);
    curve = screen_->find(kCurveTitle);
    const std::optional<Framed> moved = screen_->find(kMainTitle);
    QVERIFY(curve && moved && !curve->outer.intersects(moved->outer));

    // Moved by the user: it stays there when the main window moves, and after F2 twice.
    const QPoint chosen(30, 20);
    screen_->moveFrame(curve->id, chosen);
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kCurveTitle), std::optional(chosen), kTimeoutMs);
    screen_->moveFrame(main->id, main->outer.topLeft());
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kMainTitle), std::optional(main->outer.topLeft()),
                              kTimeoutMs);
    QCOMPARE(FrameAt(*screen_, kCurveTitle), std::optional(chosen));
    ClickOnDisplay(main->outer.topLeft() + QPoint(main->outer.width() - 100, 40), 1);
    QTRY_COMPARE_WITH_TIMEOUT(screen_->focused(), main->id, kTimeoutMs);
    PressKeyOnDisplay(kF2);
    QVERIFY(WaitGone(kCurveTitle));
    PressKeyOnDisplay(kF2);
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kCurveTitle), std::optional(chosen), kTimeoutMs);

    // Escape in it closes it; the window manager gave it the focus when it opened.
    PressKeyOnDisplay(kEscape);
    QVERIFY(WaitGone(kCurveTitle));

    // Closing the main window ends the program as it always did, the curve window open or not.
    // The window manager hands the keyboard back to the main window first.
    QTRY_COMPARE_WITH_TIMEOUT(screen_->focused(), main->id, kTimeoutMs);
    PressKeyOnDisplay(kF2);
    QVERIFY(WaitFor(kCurveTitle));
    screen_->requestClose(main->id);
    QVERIFY(program_.waitForFinished(kTimeoutMs));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

QTEST_GUILESS_MAIN(WindowManagerTest)
#include "window_manager_test.moc"
