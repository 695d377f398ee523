// SPDX-License-Identifier: GPL-3.0-or-later
// The inspector window "Nebel-Inspektor" on a headless Wayland compositor of its own (weston),
// seen through the compositor's own screenshots: with the Shader-Nebel pane it shows one
// title bar, the twin's picture of the same fogged scene as the view's, and the pane's
// controls beneath that picture on the window's light background.

#include "headless_weston.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

constexpr int kTimeoutMs = 20000;
// The twin builds its shaders and draws off the GUI thread, on a loaded machine.
constexpr int kInspectorTimeoutMs = 90000;
const QString kSocket = QStringLiteral("brumalis-inspector-test");

struct Patch {
    QRect box;
    qsizetype pixels = 0;
};

bool Black(QRgb pixel) {
    return pixel == qRgba(0, 0, 0, 255);
}

// Every piece of opaque black of at least `least` pixels, 4-connected.
std::vector<Patch> BlackPatches(const QImage& image, qsizetype least) {
    const int width = image.width(), height = image.height();
    std::vector<bool> seen(static_cast<std::size_t>(width) * height, false);
    std::vector<Patch> patches;
    std::vector<QPoint> stack;
    for (int y0 = 0; y0 < height; ++y0)
        for (int x0 = 0; x0 < width; ++x0) {
            if (seen[y0 * width + x0] || !Black(image.pixel(x0, y0)))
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
                        seen[q.y() * width + q.x()] || !Black(image.pixel(q.x(), q.y())))
                        continue;
                    seen[q.y() * width + q.x()] = true;
                    stack.push_back(q);
                }
            }
            if (patch.pixels >= least)
                patches.push_back(patch);
        }
    return patches;
}

QString Describe(const QRect& box) {
    return QStringLiteral("%1x%2 at (%3,%4)")
        .arg(box.width())
        .arg(box.height())
        .arg(box.x())
        .arg(box.y());
}

bool Light(QRgb pixel) {
    return qRed(pixel) >= 180 && qGreen(pixel) >= 180 && qBlue(pixel) >= 180;
}

bool Ink(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 150;
}

double BlackShare(const QImage& image, const QRect& box) {
    qsizetype black = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            black += Black(image.pixel(x, y));
    return double(black) / (double(box.width()) * box.height());
}

double LightShare(const QImage& image, const QRect& box) {
    qsizetype light = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            light += Light(image.pixel(x, y));
    return double(light) / (double(box.width()) * box.height());
}

// What the inspector window shows, or why it was not seen.
struct InspectorSeen {
    QString failure;
};

// The twin: a square of opaque black other than the view, of at least 150 pixels a side.
// The window: the light area above it up to its top edge, and that edge's row as wide as it is light.
// A title bar: a band of rows between the window's top and the twin where the decoration's
// caption (in the middle of the window) and its buttons (at its right end) both put ink.
InspectorSeen LookAtInspector(const QImage& shot, const QImage& main, const QRect& view) {
    std::optional<Patch> twin;
    QStringList patches;
    for (const Patch& patch : BlackPatches(shot, 100 * 100)) {
        patches << Describe(patch.box);
        const QRect box = patch.box;
        if (box == view || std::abs(box.width() - box.height()) > 2 || box.width() < 150 ||
            box.width() > 440 || patch.pixels < box.width() * box.height() / 2)
            continue;
        if (!twin || patch.pixels > twin->pixels)
            twin = patch;
    }
    if (!twin)
        return {QStringLiteral("no second picture of the scene: no square of opaque black "
                               "besides the view's; black patches seen: %1")
                    .arg(patches.isEmpty() ? QStringLiteral("none") : patches.join(", "))};
    const QRect picture = twin->box;

    // The same scene: the fog's black around the cubes in much the same share as the view's.
    const double viewBlack = BlackShare(main, view), twinBlack = BlackShare(shot, picture);
    if (std::abs(viewBlack - twinBlack) > 0.15 || twinBlack > 0.995)
        return {QStringLiteral("twin picture %1 is %2% black, the view %3%: not the same scene")
                    .arg(Describe(picture))
                    .arg(twinBlack * 100, 0, 'f', 1)
                    .arg(viewBlack * 100, 0, 'f', 1)};

    // The pane's controls beneath it, on the light background, not a black band.
    const QRect strip(picture.left(), picture.bottom() + 5, picture.width(), 60);
    if (strip.bottom() >= shot.height())
        return {QStringLiteral("twin picture %1 too low to see beneath").arg(Describe(picture))};
    const double stripLight = LightShare(shot, strip);
    if (stripLight < 0.6)
        return {QStringLiteral("beneath the twin picture %1 only %2% light pixels in %3")
                    .arg(Describe(picture))
                    .arg(stripLight * 100, 0, 'f', 1)
                    .arg(Describe(strip))};

    // Nothing but the window's background lies straight above the picture's middle.
    const int column = picture.center().x();
    int top = picture.top() - 1;
    while (top > 0 && Light(shot.pixel(column, top - 1)))
        --top;
    int left = column, right = column;
    while (left > 0 && Light(shot.pixel(left - 1, top + 2)))
        --left;
    while (right + 1 < shot.width() && Light(shot.pixel(right + 1, top + 2)))
        ++right;
    const int middle = (left + right) / 2;
    const auto inkIn = [&](int y, int from, int to) {
        for (int x = std::max(from, 0); x <= std::min(to, shot.width() - 1); ++x)
            if (Ink(shot.pixel(x, y)))
                return true;
        return false;
    };
    QList<int> bands; // the first row of each
    int lastTitled = -10;
    for (int y = top; y < picture.top(); ++y) {
        if (!inkIn(y, middle - 60, middle + 60) || !inkIn(y, right - 60, right - 4))
            continue;
        if (y - lastTitled > 3)
            bands << y;
        lastTitled = y;
    }
    if (bands.size() != 1) {
        QStringList rows;
        for (int y : bands)
            rows << QString::number(y);
        return {QStringLiteral("%1 title bars (at rows %2) between the window's top at %3 "
                               "(x %4 to %5) and the twin picture %6")
                    .arg(bands.size())
                    .arg(rows.join(", "))
                    .arg(top)
                    .arg(left)
                    .arg(right)
                    .arg(Describe(picture))};
    }
    return {};
}

} // namespace

class WaylandInspectorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theShaderPaneDrawsInOneWindow_data();
    void theShaderPaneDrawsInOneWindow();
    void cleanup();
    void cleanupTestCase();

private:
    std::optional<QImage> screenshot();

    // A wide screen, so the compositor can put the inspector window wholly on it wherever it
    // places it.
    HeadlessWeston weston_{kSocket, QSize(1920, 1200)};
    QProcess client_;
};

void WaylandInspectorTest::initTestCase() {
    const QString failure = weston_.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WaylandInspectorTest::cleanup() {
    if (client_.state() != QProcess::NotRunning) {
        client_.terminate();
        if (!client_.waitForFinished(kTimeoutMs)) {
            client_.kill();
            client_.waitForFinished();
        }
    }
}

void WaylandInspectorTest::cleanupTestCase() {
    cleanup();
    weston_.Stop();
}

std::optional<QImage> WaylandInspectorTest::screenshot() {
    std::optional<QImage> shot = weston_.Screenshot();
    if (!shot)
        return std::nullopt;
    return shot->convertToFormat(QImage::Format_ARGB32);
}

void WaylandInspectorTest::theShaderPaneDrawsInOneWindow_data() {
    QTest::addColumn<QByteArray>("panes");
    QTest::newRow("Shader-Nebel") << QByteArray("shader\n");
    QTest::newRow("Nebelkurve and Shader-Nebel") << QByteArray("curve\nshader\n");
}

void WaylandInspectorTest::theShaderPaneDrawsInOneWindow() {
    QFETCH(QByteArray, panes);
    QProcessEnvironment environment = weston_.ClientEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    client_.setProcessEnvironment(environment);
    client_.setProcessChannelMode(QProcess::ForwardedChannels);
    client_.setInputChannelMode(QProcess::ManagedInputChannel);
    client_.start(QStringLiteral(INSPECTOR_CLIENT), {});
    QVERIFY(client_.waitForStarted());

    // The main window first, alone: its view, 440 x 440 of opaque black around the cubes.
    std::optional<QImage> main;
    std::optional<Patch> view;
    const bool mainSeen = QTest::qWaitFor(
        [&] {
            if (std::optional<QImage> shot = screenshot()) {
                main = shot;
                view.reset();
                for (const Patch& patch : BlackPatches(*shot, 440 * 440 / 2))
                    if (patch.box.size() == QSize(440, 440))
                        view = patch;
            }
            return view.has_value() || client_.state() != QProcess::Running;
        },
        kTimeoutMs);
    QVERIFY2(main.has_value(), "weston-screenshooter took no screenshot");
    QCOMPARE(client_.state(), QProcess::Running);
    if (!mainSeen || !view)
        main->save(QStringLiteral("wayland_inspector_test_main.png"));
    QVERIFY2(view, "no 440x440 patch of opaque black, the view's; screenshot kept as "
                   "wayland_inspector_test_main.png");

    client_.write(panes);
    std::optional<QImage> last;
    QString seen = QStringLiteral("nothing yet");
    const bool inspectorSeen = QTest::qWaitFor(
        [&] {
            std::optional<QImage> shot = screenshot();
            if (!shot)
                return client_.state() != QProcess::Running;
            last = shot;
            seen = LookAtInspector(*shot, *main, view->box).failure;
            return seen.isEmpty() || client_.state() != QProcess::Running;
        },
        kInspectorTimeoutMs);
    QCOMPARE(client_.state(), QProcess::Running);
    QVERIFY2(last.has_value(), "weston-screenshooter took no screenshot");
    if (!inspectorSeen || !seen.isEmpty())
        last->save(QStringLiteral("wayland_inspector_test_last.png"));
    QVERIFY2(seen.isEmpty(),
             qPrintable(seen + QStringLiteral("; screenshot kept as wayland_inspector_test_last.png")));
}

QTEST_GUILESS_MAIN(WaylandInspectorTest)
#include "wayland_inspector_test.moc"
