// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a headless Wayland compositor of its own (weston), seen through the
// compositor's own screenshots: the view must be opaque and show the fog colour, whatever
// alpha the frames leave in their buffers.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <vector>

namespace {

constexpr int kTimeoutMs = 20000;
const QString kSocket = QStringLiteral("brumalis-test");

// The biggest patch of opaque black, as its bounding box and its pixel count.
struct Patch {
    QRect box;
    qsizetype pixels = 0;
};

// The view with the default fog is black around its cubes, and that black is all of one
// piece; a hole would show whatever lies beneath instead.
Patch LargestOpaqueBlackPatch(const QImage& shot) {
    const QImage image = shot.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const auto black = [&](int x, int y) { return image.pixel(x, y) == qRgba(0, 0, 0, 255); };
    std::vector<bool> seen(static_cast<std::size_t>(width) * height, false);
    Patch best;
    std::vector<QPoint> stack;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[y0 * width + x0] || !black(x0, y0))
                continue;
            Patch patch{QRect(x0, y0, 1, 1), 0};
            stack.assign(1, QPoint(x0, y0));
            seen[y0 * width + x0] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++patch.pixels;
                patch.box = patch.box.united(QRect(p, QSize(1, 1)));
                for (const QPoint step :
                     {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= width || q.y() >= height ||
                        seen[q.y() * width + q.x()] || !black(q.x(), q.y()))
                        continue;
                    seen[q.y() * width + q.x()] = true;
                    stack.push_back(q);
                }
            }
            if (patch.pixels > best.pixels)
                best = patch;
        }
    return best;
}

QString Executable(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theViewIsOpaqueAndShowsTheFogColor();
    void cleanupTestCase();

private:
    std::optional<QImage> screenshot();
    QProcessEnvironment waylandEnvironment() const;

    QTemporaryDir runtimeDir_; // the compositor's XDG_RUNTIME_DIR, mode 0700
    QTemporaryDir shotsDir_;
    QProcess weston_;
    QProcess program_;
};

QProcessEnvironment WaylandTest::waylandEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir_.path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    return environment;
}

void WaylandTest::initTestCase() {
    QVERIFY2(!Executable("weston").isEmpty() && !Executable("weston-screenshooter").isEmpty(),
             "weston and weston-screenshooter are needed (./test.sh installs them)");
    QVERIFY(runtimeDir_.isValid() && shotsDir_.isValid());
    QCOMPARE(QFileInfo(runtimeDir_.path()).permissions() & 0x0077, QFileDevice::Permissions());

    QProcessEnvironment environment = waylandEnvironment();
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    weston_.setProcessEnvironment(environment);
    weston_.setProcessChannelMode(QProcess::MergedChannels);
    // --debug lets any client take screenshots; weston 10 refuses them otherwise.
    weston_.start(Executable("weston"),
                  {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                   QStringLiteral("--socket=") + kSocket, QStringLiteral("--width=1024"),
                   QStringLiteral("--height=768"), QStringLiteral("--no-config"),
                   QStringLiteral("--idle-time=0"), QStringLiteral("--debug")});
    QVERIFY2(weston_.waitForStarted(), qPrintable(weston_.errorString()));
    const QString socket = QDir(runtimeDir_.path()).filePath(kSocket);
    const bool listening = QTest::qWaitFor(
        [&] { return QFileInfo::exists(socket) || weston_.state() == QProcess::NotRunning; },
        kTimeoutMs);
    QVERIFY2(listening && weston_.state() == QProcess::Running,
             qPrintable(QStringLiteral("weston did not start:\n") +
                        QString::fromLocal8Bit(weston_.readAll())));
}

void WaylandTest::cleanupTestCase() {
    for (QProcess* process : {&program_, &weston_})
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
}

std::optional<QImage> WaylandTest::screenshot() {
    QDir shots(shotsDir_.path());
    for (const QString& old : shots.entryList(QDir::Files))
        shots.remove(old);
    QProcess shooter;
    shooter.setProcessEnvironment(waylandEnvironment());
    shooter.setWorkingDirectory(shots.path());
    shooter.start(Executable("weston-screenshooter"), {});
    if (!shooter.waitForFinished(kTimeoutMs) || shooter.exitCode() != 0)
        return std::nullopt;
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
    if (files.isEmpty())
        return std::nullopt;
    QImage image(shots.filePath(files.front()));
    if (image.isNull())
        return std::nullopt;
    return image;
}

void WaylandTest::theViewIsOpaqueAndShowsTheFogColor() {
    QProcessEnvironment environment = waylandEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    program_.setProcessEnvironment(environment);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(BRUMALIS_EXECUTABLE), {});
    QVERIFY(program_.waitForStarted());

    // The window takes a moment to come up and draw; look until the view is there.
    std::optional<QImage> last;
    Patch view;
    const bool seen = QTest::qWaitFor(
        [&] {
            if (std::optional<QImage> shot = screenshot()) {
                last = shot;
                view = LargestOpaqueBlackPatch(*shot);
            }
            return view.box.size() == QSize(440, 440) || program_.state() != QProcess::Running;
        },
        kTimeoutMs);
    QVERIFY2(last.has_value(), "weston-screenshooter took no screenshot");
    QCOMPARE(program_.state(), QProcess::Running);
    if (!seen || view.box.size() != QSize(440, 440))
        last->save(QStringLiteral("wayland_test_last.png"));
    // The whole 440 x 440 view in one piece of opaque black: the background between the
    // cubes, which a hole would have shown as whatever lies beneath it.
    QVERIFY2(seen, qPrintable(QStringLiteral("largest opaque black patch %1x%2 at (%3,%4); "
                                             "screenshot kept as wayland_test_last.png")
                                  .arg(view.box.width())
                                  .arg(view.box.height())
                                  .arg(view.box.x())
                                  .arg(view.box.y())));
    QCOMPARE(view.box.size(), QSize(440, 440));
    QVERIFY2(view.pixels > 440 * 440 / 2, qPrintable(QString::number(view.pixels)));
}

QTEST_GUILESS_MAIN(WaylandTest)
#include "wayland_test.moc"
