// SPDX-License-Identifier: GPL-3.0-or-later
// The inspector window under a real window manager: Openbox on an Xvfb of the test's own, with
// the screen size and scale factor it is given, the real program in it, driven by F2 and F3
// in every order and by the moves the window manager makes for a user. As the X server lists
// them, there are two top-level windows while the inspector is open, and its frame lies on the
// screen and off the main window's (where the screen has no room beside the main window for
// any arrangement of its panes, WM_TEST_OVER_VIEW says so, and it covers the view's side
// only). The rest of the suite runs without a window manager, where no frame counts and
// nothing else moves a window.

#include "display_input.h"
#include "window_property.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QElapsedTimer>
#include <QRect>
#include <QTest>
#include <cmath>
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

    // The windows the window manager lists that are in sight, with their frames.
    QList<Framed> viewable() const {
        XSync(display_, False);
        QList<Framed> shown;
        for (const unsigned long id : property(DefaultRootWindow(display_), "_NET_CLIENT_LIST"))
            if (const std::optional<Framed> framed = framedIfViewable(id))
                shown.append(*framed);
        return shown;
    }
    QString title(Window id) const {
        char* name = nullptr;
        if (!XFetchName(display_, id, &name) || name == nullptr)
            return {};
        const QString text = QString::fromLocal8Bit(name);
        XFree(name);
        return text;
    }

    // The viewable window of this title that the window manager lists, with its frame.
    std::optional<Framed> find(const QString& titlePrefix) const {
        for (const Framed& window : viewable())
            if (title(window.id).startsWith(titlePrefix))
                return window;
        return std::nullopt;
    }

    std::optional<Framed> framedIfViewable(Window id) const {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display_, id, &attributes) || attributes.map_state != IsViewable)
            return std::nullopt;
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display_, id, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
        const QList<unsigned long> extents = property(id, "_NET_FRAME_EXTENTS");
        if (extents.size() != 4)
            return std::nullopt; // not framed yet
        const QRect client(x, y, attributes.width, attributes.height);
        return Framed{id, client.adjusted(-static_cast<int>(extents[0]),
                                          -static_cast<int>(extents[2]),
                                          static_cast<int>(extents[1]),
                                          static_cast<int>(extents[3]))};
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
const QString kCurveTitle = QStringLiteral("Nebel-Inspektor");
constexpr unsigned long kF2 = 0xffbf;
constexpr unsigned long kF3 = 0xffc0;
// The main window's view ends 448 logical pixels into its client area, where the panel begins.
constexpr int kViewEnd = 448;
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
    void init();
    void cleanup();
    void everyOrderOfTheKeysKeepsTheMainWindowClear_data();
    void everyOrderOfTheKeysKeepsTheMainWindowClear();
    void placedOnceThenWhereTheUserPutsIt();

private:
    void StopAll();
    // Whether the inspector window, where it is in sight, is placed as it must be; why not.
    QString Misplaced(const Framed& main);
    std::optional<Framed> WaitFor(const QString& title);
    bool WaitGone(const QString& title);

    QProcess xvfb_;
    QProcess openbox_;
    QProcess program_;
    std::optional<WmDisplay> screen_;
    double scale_ = 1.0;
    bool overView_ = false;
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
    const QByteArray scale = qgetenv("WM_TEST_SCALE");
    if (!scale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    scale_ = scale.isEmpty() ? 1.0 : scale.toDouble();
    overView_ = qgetenv("WM_TEST_OVER_VIEW") == "1";
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
}

void WindowManagerTest::init() {
    program_.start(QStringLiteral(BRUMALIS_EXECUTABLE), {});
    QVERIFY(program_.waitForStarted());
}

void WindowManagerTest::cleanup() {
    if (program_.state() == QProcess::NotRunning)
        return;
    program_.terminate();
    if (!program_.waitForFinished(kTimeoutMs))
        program_.kill();
    program_.waitForFinished();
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

QString WindowManagerTest::Misplaced(const Framed& main) {
    // One look at the server's list, so that a window going meanwhile is not counted twice.
    const QList<Framed> shown = screen_->viewable();
    std::optional<Framed> inspector;
    for (const Framed& window : shown)
        if (screen_->title(window.id).startsWith(kCurveTitle))
            inspector = window;
    if (!inspector)
        return shown.size() == 1 ? QString() : QStringLiteral("%1 windows in sight").arg(shown.size());
    const QRect& frame = inspector->outer;
    if (shown.size() != 2)
        return QStringLiteral("%1 windows in sight").arg(shown.size());
    if (screen_->transient(inspector->id))
        return QStringLiteral("kept above the main window");
    // Where nothing beside the main window holds its panes, its corner at least.
    const bool onScreen = overView_ ? screen_->rect().contains(frame.topLeft())
                                    : screen_->rect().contains(frame);
    if (!onScreen)
        return QStringLiteral("off the screen: %1,%2 %3x%4")
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (!frame.intersects(main.outer))
        return {};
    // The main window's client area starts a frame's edge in; its view takes kViewEnd logical
    // pixels of it, the panel the rest.
    const int panel = main.outer.left() + 1 + static_cast<int>(std::lround(kViewEnd * scale_));
    if (!overView_)
        return QStringLiteral("over the main window: %1,%2 %3x%4")
            .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    if (frame.right() >= panel)
        return QStringLiteral("over the panel: right edge %1").arg(frame.right());
    return {};
}

void WindowManagerTest::everyOrderOfTheKeysKeepsTheMainWindowClear_data() {
    QTest::addColumn<QList<unsigned long>>("keys");
    QTest::newRow("F2 F3 F2 F3") << QList<unsigned long>{kF2, kF3, kF2, kF3};
    QTest::newRow("F3 F2 F3 F2") << QList<unsigned long>{kF3, kF2, kF3, kF2};
    QTest::newRow("F2 F2 F3 F3") << QList<unsigned long>{kF2, kF2, kF3, kF3};
    QTest::newRow("F3 F3 F2 F2") << QList<unsigned long>{kF3, kF3, kF2, kF2};
}

void WindowManagerTest::everyOrderOfTheKeysKeepsTheMainWindowClear() {
    QFETCH(QList<unsigned long>, keys);
    const std::optional<Framed> main = WaitFor(kMainTitle);
    QVERIFY(main);
    QCOMPARE(screen_->viewable().size(), 1);
    bool first = true;
    for (const unsigned long key : keys) {
        // The keys go to the main window, whichever window had them last.
        ClickOnDisplay(main->outer.topLeft() + QPoint(main->outer.width() - 150, 12), 1);
        QTRY_COMPARE_WITH_TIMEOUT(screen_->focused(), main->id, kTimeoutMs);
        PressKeyOnDisplay(key);
        if (first) {
            QVERIFY2(WaitFor(kCurveTitle), "the first key shows no inspector window");
            first = false;
        }
        // Watched as it settles: wherever the window manager shows it meanwhile, it is placed
        // as it must be.
        QString why;
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < 1500 && (why = Misplaced(*main)).isEmpty())
            QTest::qWait(50);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(screen_->find(kMainTitle)->outer == main->outer);
    }
    // Closing the main window ends the program, the inspector open or not.
    screen_->requestClose(main->id);
    QVERIFY(program_.waitForFinished(kTimeoutMs));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

void WindowManagerTest::placedOnceThenWhereTheUserPutsIt() {
    const std::optional<Framed> main = WaitFor(kMainTitle);
    QVERIFY(main);
    // New windows have the focus under Openbox, so F2 reaches the main window.
    PressKeyOnDisplay(kF2);
    std::optional<Framed> inspector = WaitFor(kCurveTitle);
    QVERIFY(inspector);
    // A window of the program like any other: not kept above the main window.
    QVERIFY(!screen_->transient(inspector->id));
    // Moved by the user: it stays there when the main window moves; it does not follow.
    // Somewhere it lies on the screen as a whole, which the window manager keeps it to when it
    // maps it again.
    const QPoint chosen = inspector->outer.topLeft() - QPoint(4, 0);
    screen_->moveFrame(inspector->id, chosen);
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kCurveTitle), std::optional(chosen), kTimeoutMs);
    screen_->moveFrame(main->id, main->outer.topLeft() - QPoint(20, 10));
    QTRY_COMPARE_WITH_TIMEOUT(FrameAt(*screen_, kMainTitle),
                              std::optional(main->outer.topLeft() - QPoint(20, 10)), kTimeoutMs);
    QCOMPARE(FrameAt(*screen_, kCurveTitle), std::optional(chosen));
    // A click on its title bar gives the main window the keys; one the window manager missed
    // while busy is made again, no sooner than a double click would be.
    const QPoint title = main->outer.topLeft() - QPoint(20, 10) + QPoint(main->outer.width() - 150, 12);
    bool focused = false;
    for (int tries = 0; tries < 10 && !focused; ++tries) {
        ClickOnDisplay(title, 1);
        focused = QTest::qWaitFor([&] { return screen_->focused() == main->id; }, 2000);
    }
    QVERIFY(focused);
    PressKeyOnDisplay(kF2);
    QVERIFY(WaitGone(kCurveTitle));
    QTRY_COMPARE_WITH_TIMEOUT(screen_->focused(), main->id, kTimeoutMs);
    PressKeyOnDisplay(kF2);
    QVERIFY(WaitFor(kCurveTitle));

    // Escape in it closes it; the window manager gave it the focus when it opened.
    PressKeyOnDisplay(kEscape);
    QVERIFY(WaitGone(kCurveTitle));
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
