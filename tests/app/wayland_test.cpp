// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a headless Wayland compositor of its own (weston), seen through the
// compositor's own screenshots: the view must be opaque and show the fog colour, whatever
// alpha the frames leave in their buffers.

#include "headless_weston.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <optional>
#include <vector>

namespace {

// Starts a headless weston, runs the program as its client and judges the view from screenshots
// alone. initTestCase brings the compositor up and waits for its socket; the test then starts the
// program and takes shot after shot until the largest patch of opaque black has the view's size.
// Compositor, program and screenshooter share one runtime directory and socket name, which
// waylandEnvironment hands out. cleanupTestCase ends the program before the compositor it is
// connected to.
constexpr int kTimeoutMs = 20000;
// Weston's --socket and the clients' WAYLAND_DISPLAY must be this same name; the socket appears
// under it in XDG_RUNTIME_DIR.
const QString kSocket = QStringLiteral("brumalis-test");

// The biggest patch of opaque black, as its bounding box and its pixel count.
struct Patch {
    QRect box;
    qsizetype pixels = 0;
};

// The view with the default fog is black around its cubes, and that black is all of one
// piece; a hole would show whatever lies beneath instead.
Patch LargestOpaqueBlackPatch(const QImage& shot) {
    // A flood fill from each black pixel not yet seen, with a stack of its own instead of
    // recursion, so a patch of many thousand pixels cannot exhaust the call stack. Without any
    // black pixel the result keeps a null box and a count of 0.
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
            // Marked when pushed, not when popped: a pixel with several black neighbours still
            // enters the stack, and the count, once.
            seen[y0 * width + x0] = true;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++patch.pixels;
                patch.box = patch.box.united(QRect(p, QSize(1, 1)));
                // Only the four direct neighbours join a patch; pixels that touch at a corner stay
                // separate.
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

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theViewIsOpaqueAndShowsTheFogColor();
    void cleanupTestCase();

private:
    HeadlessWeston weston_{kSocket, QSize(1024, 768)};
    QProcess program_;
};

void WaylandTest::initTestCase() {
    const QString failure = weston_.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WaylandTest::cleanupTestCase() {
    if (program_.state() != QProcess::NotRunning) {
        program_.terminate();
        if (!program_.waitForFinished(5000)) {
            program_.kill();
            program_.waitForFinished();
        }
    }
    weston_.Stop();
}

void WaylandTest::theViewIsOpaqueAndShowsTheFogColor() {
    QProcessEnvironment environment = weston_.ClientEnvironment();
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
            if (std::optional<QImage> shot = weston_.Screenshot()) {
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
