// SPDX-License-Identifier: GPL-3.0-or-later
// The real executable, started as a user starts it and closed as a window manager closes
// it: with OpenGL, without OpenGL, and without any display; and ended by a signal as a
// session, a terminal or its Ctrl+C ends it.

#include "display_input.h"
#include "display_server.h"
#include "window_property.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <csignal>
#include <optional>
#include <unistd.h>

// Xlib last: it defines macros (None, Bool, Status) that clash with names in Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kTimeoutMs = 20000;

// Windows come and go while we look at them; a vanished one is simply not listed.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

struct TopLevel {
    Window id;
    QString title;
    bool viewable;
    // The client area, in screen coordinates, and where the window's outer edge starts: a
    // window manager's frame, or the client area itself where there is none.
    QRect geometry;
    QPoint outerTopLeft;
};

// A connection of our own to the display the program runs on.
class Desktop {
public:
    explicit Desktop(qint64 pid = 0) : display_(XOpenDisplay(nullptr)), pid_(pid) {
        XSetErrorHandler(&IgnoreXErrors);
    }
    ~Desktop() {
        if (display_ != nullptr)
            XCloseDisplay(display_);
    }
    bool isOpen() const { return display_ != nullptr; }

    // Every named window anywhere in the tree: a window manager puts the program's windows
    // inside frames of its own, so they are not always children of the root.
    QList<TopLevel> windows() const {
        QList<TopLevel> found;
        if (display_ == nullptr)
            return found;
        XSync(display_, False);
        const Window root = DefaultRootWindow(display_);
        for (const Window outer : childrenOf(root))
            collect(outer, outer, found);
        return found;
    }

    QList<TopLevel> viewable(const QString& titlePrefix) const {
        QList<TopLevel> matching;
        for (const TopLevel& window : windows())
            if (window.viewable && window.title.startsWith(titlePrefix))
                matching.append(window);
        return matching;
    }

    // The first picture of the window's _NET_WM_ICON, which window managers and task bars
    // show; null when it has none.
    QImage iconOf(Window window) const {
        // Width, height, then one ARGB pixel in each value.
        const QList<unsigned long> values = cardinals(window, "_NET_WM_ICON", 1 << 20);
        if (values.size() < 2)
            return {};
        const int width = static_cast<int>(values[0]), height = static_cast<int>(values[1]);
        if (width <= 0 || height <= 0 || values.size() < 2 + qsizetype{width} * height)
            return {};
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, static_cast<QRgb>(values[2 + y * width + x]));
        return icon;
    }

private:
    QList<Window> childrenOf(Window window) const {
        QList<Window> children;
        Window root = 0, parent = 0;
        Window* list = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &list, &count))
            for (unsigned int i = 0; i < count; ++i)
                children.append(list[i]);
        if (list != nullptr)
            XFree(list);
        return children;
    }

    void collect(Window window, Window outer, QList<TopLevel>& found) const {
        char* name = nullptr;
        if ((pid_ == 0 || pidOf(window) == pid_) && XFetchName(display_, window, &name) &&
            name != nullptr) {
            XWindowAttributes attributes{};
            XWindowAttributes outerAttributes{};
            XGetWindowAttributes(display_, window, &attributes);
            XGetWindowAttributes(display_, outer, &outerAttributes);
            int x = 0, y = 0;
            Window child = 0;
            XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                                  &child);
            found.append({window, QString::fromLocal8Bit(name), attributes.map_state == IsViewable,
                          QRect(x, y, attributes.width, attributes.height),
                          QPoint(outerAttributes.x, outerAttributes.y)});
            XFree(name);
            return; // a client window holds no other program's windows
        }
        for (const Window child : childrenOf(window))
            collect(child, outer, found);
    }

    qint64 pidOf(Window window) const {
        const QList<unsigned long> values = cardinals(window, "_NET_WM_PID", 1);
        return values.size() == 1 ? static_cast<qint64>(values[0]) : -1;
    }

    // Up to `most` values of a CARDINAL property.
    QList<unsigned long> cardinals(Window window, const char* name, long most) const {
        return WindowProperty32(display_, window, name, most, XA_CARDINAL);
    }

    Display* display_;
    qint64 pid_;
};

const QString kMainTitle = QStringLiteral("Brumalis by ");
const QString kErrorTitle = QStringLiteral("brumalis");

// The render panel's part of what the main window shows on screen, inside the panel's bevel.
QImage ViewOf(Window window) {
    const QImage shown = GrabFromDisplay(window);
    return shown.isNull() ? shown : shown.copy(9, 9, 438, 438);
}

// More than one colour: the cubes, or the controls, have been drawn.
bool Drawn(const QImage& image) {
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

QList<TopLevel> errorBoxes(const Desktop& desktop) {
    QList<TopLevel> boxes;
    for (const TopLevel& window : desktop.viewable(kErrorTitle))
        if (window.title == kErrorTitle)
            boxes.append(window);
    return boxes;
}

// The lines the program wrote itself, without the Qt's own warnings.
// The program's own lines, but for the one that names the configuration it took where the
// display has none of exactly the sizes asked for (Mesa 25 has no 32-bit depth buffer): that
// one says what the display lacks, not that the program went wrong.
QStringList ProgramLines(const QByteArray& output) {
    QStringList ours;
    for (const QString& line :
         QString::fromLocal8Bit(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(QStringLiteral("brumalis: ")) &&
            !line.startsWith(QStringLiteral("brumalis: no OpenGL configuration on this display "
                                            "has exactly the sizes")))
            ours.append(line);
    return ours;
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensAtItsPlaceAnimatesAndClosesWithStatusZero();
    void withoutOpenGLShowsOneErrorBoxAndKeepsTheWindow();
    void withoutDisplayPrintsOneLineAndExitsOne();
    void onAPlatformThatShowsNoWindowsTheErrorStillReachesTheTerminal_data();
    void onAPlatformThatShowsNoWindowsTheErrorStillReachesTheTerminal();
    void aSignalEndsItWithStatusZero_data();
    void aSignalEndsItWithStatusZero();
    void cleanup();

private:
    void start(const QProcessEnvironment& environment);
    std::optional<TopLevel> waitForMainWindow(const Desktop& desktop);
    void closeAndExpectStatusZero(Window window);

    QProcess program_;
};

void ProgramTest::initTestCase() {
    QVERIFY2(Desktop().isOpen(), "these tests need a display (run them through ./test.sh)");
}

void ProgramTest::cleanup() {
    if (program_.state() != QProcess::NotRunning) {
        program_.kill();
        program_.waitForFinished();
    }
}

void ProgramTest::start(const QProcessEnvironment& environment) {
    program_.setProcessEnvironment(environment);
    // A process group of its own, as a shell gives each job: what a terminal's Ctrl+C reaches.
    program_.setChildProcessModifier([] { setpgid(0, 0); });
    program_.start(QStringLiteral(BRUMALIS_EXECUTABLE), {});
    QVERIFY(program_.waitForStarted());
}

std::optional<TopLevel> ProgramTest::waitForMainWindow(const Desktop& desktop) {
    std::optional<TopLevel> window;
    (void)QTest::qWaitFor(
        [&] {
            const auto found = desktop.viewable(kMainTitle);
            if (!found.isEmpty())
                window = found.front();
            return window.has_value();
        },
        kTimeoutMs);
    return window;
}

void ProgramTest::closeAndExpectStatusZero(Window window) {
    RequestClose(window);
    QVERIFY(program_.waitForFinished(kTimeoutMs));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
}

void ProgramTest::opensAtItsPlaceAnimatesAndClosesWithStatusZero() {
    start(QProcessEnvironment::systemEnvironment());
    const Desktop desktop(program_.processId());
    QVERIFY2(desktop.isOpen(), "the display turned the test's connection away");
    const std::optional<TopLevel> window = waitForMainWindow(desktop);
    QVERIFY(window.has_value());
    QCOMPARE(window->title,
             QStringLiteral("Brumalis by the Brumalis developers [brumalis.example.org]"));
    // The outer edge sits at the laid-out place: the client area itself without a window
    // manager, the manager's frame with one, once the manager has framed and placed it.
    QCOMPARE(window->geometry.size(), QSize(670, 452));
    const auto outerTopLeft = [&] {
        for (const TopLevel& shown : desktop.viewable(kMainTitle))
            if (shown.id == window->id)
                return shown.outerTopLeft;
        return QPoint(-1, -1);
    };
    QTRY_COMPARE_WITH_TIMEOUT(outerTopLeft(), QPoint(226, 166), kTimeoutMs);
    // The task bar shows the program's own picture, pixel for pixel.
    const QImage icon = desktop.iconOf(window->id);
    const QImage packaged =
        QImage(QStringLiteral(BRUMALIS_ICON_FILE)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!icon.isNull(), "the window has no icon");
    QCOMPARE(icon.size(), packaged.size());
    int differing = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            differing += icon.pixel(x, y) != packaged.pixel(x, y);
    QCOMPARE(differing, 0);

    // Cubes on screen: the view opened, and a failed opening would have shown its box before.
    QImage first;
    QVERIFY2(QTest::qWaitFor([&] { return Drawn(first = ViewOf(window->id)); }, kTimeoutMs),
             "the view shows no picture");
    QCOMPARE(errorBoxes(desktop).size(), 0);
    // A later look finds them turned.
    QTRY_VERIFY_WITH_TIMEOUT(ViewOf(window->id) != first, kTimeoutMs);
    closeAndExpectStatusZero(window->id);
    QCOMPARE(ProgramLines(program_.readAllStandardError()), QStringList());
}

void ProgramTest::withoutOpenGLShowsOneErrorBoxAndKeepsTheWindow() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    start(environment);
    const Desktop desktop(program_.processId());
    QVERIFY2(desktop.isOpen(), "the display turned the test's connection away");

    QTRY_COMPARE_WITH_TIMEOUT(errorBoxes(desktop).size(), 1, kTimeoutMs);
    // The box comes while the window is being shown, before it is on screen.
    RequestClose(errorBoxes(desktop).front().id);

    const std::optional<TopLevel> window = waitForMainWindow(desktop);
    QVERIFY(window.has_value());
    // Once the controls are on screen the opening is over; its one box was all it showed, and
    // the panel stays empty and black.
    QTRY_VERIFY_WITH_TIMEOUT(Drawn(GrabFromDisplay(window->id)), kTimeoutMs);
    QCOMPARE(errorBoxes(desktop).size(), 0);
    const QImage view = ViewOf(window->id);
    QVERIFY(!Drawn(view));
    QCOMPARE(view.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(program_.state(), QProcess::Running);
    closeAndExpectStatusZero(window->id);
    // The box's text went to standard error too, once.
    const QStringList ours = ProgramLines(program_.readAllStandardError());
    QCOMPARE(ours, QStringList{QStringLiteral("brumalis: ChoosePixelFormat failed 0.")});
}

void ProgramTest::withoutDisplayPrintsOneLineAndExitsOne() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    start(environment);
    QVERIFY(program_.waitForFinished(kTimeoutMs));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program_.readAllStandardError());
    const QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.front().startsWith(QStringLiteral("brumalis: cannot open a display")),
             qPrintable(errors));
    QCOMPARE(program_.readAllStandardOutput(), QByteArray());
}

void ProgramTest::onAPlatformThatShowsNoWindowsTheErrorStillReachesTheTerminal_data() {
    QTest::addColumn<QString>("platform");
    QTest::newRow("offscreen") << QStringLiteral("offscreen");
    QTest::newRow("minimal") << QStringLiteral("minimal");
}

void ProgramTest::onAPlatformThatShowsNoWindowsTheErrorStillReachesTheTerminal() {
    QFETCH(QString, platform);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    // Without an X display to borrow OpenGL from, neither platform has any.
    environment.remove(QStringLiteral("DISPLAY"));
    start(environment);
    // Nobody can answer the box there, so the program waits; the terminal has the reason.
    QByteArray errors;
    QTRY_VERIFY_WITH_TIMEOUT(
        (errors += program_.readAllStandardError(), !ProgramLines(errors).isEmpty()), kTimeoutMs);
    QCOMPARE(ProgramLines(errors),
             QStringList{QStringLiteral("brumalis: ChoosePixelFormat failed 0.")});
    QCOMPARE(program_.state(), QProcess::Running);
}

void ProgramTest::aSignalEndsItWithStatusZero_data() {
    QTest::addColumn<int>("signal");
    // The terminal sends Ctrl+C's SIGINT to every process of the job, not to one.
    QTest::addColumn<bool>("toTheGroup");
    QTest::addColumn<bool>("chooserOpen");
    for (const bool chooserOpen : {false, true}) {
        const char* const over = chooserOpen ? ", colour chooser open" : "";
        QTest::addRow("SIGTERM, the session logs out%s", over) << SIGTERM << false << chooserOpen;
        QTest::addRow("SIGINT, Ctrl+C in the terminal%s", over) << SIGINT << true << chooserOpen;
        QTest::addRow("SIGHUP, the terminal closed%s", over) << SIGHUP << false << chooserOpen;
    }
}

void ProgramTest::aSignalEndsItWithStatusZero() {
    QFETCH(int, signal);
    QFETCH(bool, toTheGroup);
    QFETCH(bool, chooserOpen);
    start(QProcessEnvironment::systemEnvironment());
    const Desktop desktop(program_.processId());
    QVERIFY2(desktop.isOpen(), "the display turned the test's connection away");
    const std::optional<TopLevel> window = waitForMainWindow(desktop);
    QVERIFY(window.has_value());
    QVERIFY2(QTest::qWaitFor([&] { return Drawn(ViewOf(window->id)); }, kTimeoutMs),
             "the view shows no picture");
    if (chooserOpen) {
        // The middle of the Farbe group's button, in the window's own coordinates.
        ClickOnDisplay(window->geometry.topLeft() + QPoint(456 + 72 + 60, 248 + 40 + 20), 1);
        QTRY_VERIFY_WITH_TIMEOUT(desktop.viewable({}).size() == 2, kTimeoutMs);
    }
    const auto pid = static_cast<pid_t>(program_.processId());
    QCOMPARE(kill(toTheGroup ? -pid : pid, signal), 0);
    QVERIFY(program_.waitForFinished(kTimeoutMs));
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
    QCOMPARE(ProgramLines(program_.readAllStandardError()), QStringList());
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "program_test.moc"
