// SPDX-License-Identifier: GPL-3.0-or-later
// "Programm kopieren" as a learner uses it: the copied text saved as one C file, built with
// GLUT and run on the same display, must show in its own window the frame the view drew last,
// at that angle and in that fog. Its window is read from the X server, as anyone would see
// it, so the program needs nothing that only a test would ask of it.

#include "c_program.h"
#include "display_server.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <memory>

using I = TMainFormTestAccess;

Q_DECLARE_METATYPE(fog::FogExtras)

namespace {

// An 8-bit channel may round either way where the two programs' windows differ in nothing
// else; more than this is a different picture.
constexpr int kTolerance = 2;

struct Difference {
    int channels = 0; // how many channel values differ by more than kTolerance
    int largest = 0;
    QPoint first{-1, -1};
};

Difference Compare(const QImage& theirs, const QImage& ours) {
    Difference d;
    if (theirs.size() != ours.size()) {
        d.channels = -1;
        return d;
    }
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = theirs.pixel(x, y);
            const QRgb b = ours.pixel(x, y);
            for (int difference : {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                   std::abs(qBlue(a) - qBlue(b))}) {
                d.largest = std::max(d.largest, difference);
                if (difference > kTolerance) {
                    if (d.channels++ == 0)
                        d.first = {x, y};
                }
            }
        }
    return d;
}

} // namespace

class FogProgramWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiedProgramShowsTheViewsLastFrame_data();
    void copiedProgramShowsTheViewsLastFrame();

private:
    std::unique_ptr<TestView> view_;
    QTemporaryDir folder_;
};

void FogProgramWindowTest::initTestCase() {
    QVERIFY(folder_.isValid());
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void FogProgramWindowTest::cleanupTestCase() {
    view_.reset();
}

void FogProgramWindowTest::copiedProgramShowsTheViewsLastFrame_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<uint>("fogColor");
    QTest::addColumn<int>("angle");
    QTest::addColumn<fog::FogExtras>("extras");

    QTest::newRow("default exp2 in black at 1")
        << int{GL_EXP2} << 0.35f << 0.0f << 10.0f << uint{platform::clBlack} << 1 << fog::kDefaultExtras;
    QTest::newRow("exp in coloured fog at 37")
        << int{GL_EXP} << 0.12f << 0.0f << 10.0f << platform::RGB(0x33, 0x66, 0x99) << 37 << fog::kDefaultExtras;
    QTest::newRow("thin exp2 in white fog at 0")
        << int{GL_EXP2} << 0.05f << 0.0f << 10.0f << uint{platform::clWhite} << 0 << fog::kDefaultExtras;
    QTest::newRow("linear 2.5 to 30 in grey at 200")
        << int{GL_LINEAR} << 0.35f << 2.5f << 30.0f << platform::RGB(0x80, 0x80, 0x80) << 200 << fog::kDefaultExtras;
    // Near cubes in full fog, far ones clear.
    QTest::newRow("linear with end before start at 300")
        << int{GL_LINEAR} << 0.35f << 12.0f << 5.0f << platform::RGB(0x40, 0x10, 0x60) << 300 << fog::kDefaultExtras;
    // A typed 1e400 reaches OpenGL as an infinite end; the program then needs <math.h>.
    QTest::newRow("linear with an infinite end at 120")
        << int{GL_LINEAR} << 0.35f << 0.0f << HUGE_VALF << platform::RGB(0xC0, 0x40, 0x40) << 120 << fog::kDefaultExtras;
    // The fog's further knobs, each in the copied program too.
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    QTest::newRow("GL_EYE_RADIAL_NV exp2 at 37")
        << int{GL_EXP2} << 0.1f << 0.0f << 10.0f << uint{platform::clBlack} << 37 << e;
    e = {};
    e.hint = fog::FogHint::Nicest;
    QTest::newRow("GL_NICEST exp at 37")
        << int{GL_EXP} << 0.12f << 0.0f << 10.0f << platform::RGB(0x33, 0x66, 0x99) << 37 << e;
    e = {};
    e.coordSource = fog::FogCoordSource::FogCoord;
    QTest::newRow("GL_FOG_COORD linear at 80")
        << int{GL_LINEAR} << 0.35f << 0.0f << 10.0f << platform::RGB(0xC0, 0xC0, 0xC0) << 80 << e;
    e = {};
    e.eyeTurnDegrees = 30.0f;
    QTest::newRow("Blickrichtung 30 exp2 at 37")
        << int{GL_EXP2} << 0.1f << 0.0f << 10.0f << uint{platform::clBlack} << 37 << e;
    e = {};
    e.eyeTurnDegrees = -60.0f;
    e.eyeForward = -4.0f;
    QTest::newRow("Blickrichtung -60 stepped back linear at 250")
        << int{GL_LINEAR} << 0.35f << 2.0f << 25.0f << platform::RGB(0x40, 0x40, 0x80) << 250 << e;
    e = {};
    e.clearWithFogColor = false;
    e.clearColor = {1.0f, 0.5f, 0.0f, 0.0f};
    QTest::newRow("own clear colour exp2 at 10")
        << int{GL_EXP2} << 0.35f << 0.0f << 10.0f << uint{platform::clBlack} << 10 << e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    e.hint = fog::FogHint::Fastest;
    e.coordSource = fog::FogCoordSource::FogCoord;
    e.eyeTurnDegrees = 30.0f;
    e.eyeForward = 3.0f;
    QTest::newRow("everything at once exp at 123")
        << int{GL_EXP} << 0.2f << 0.0f << 10.0f << platform::RGB(0x30, 0x30, 0x30) << 123 << e;
    e = {};
    e.distanceMode = fog::DistanceMode::EyeRadial;
    e.eyeTurnDegrees = 30.0f;
    QTest::newRow("radial and turned 30 exp2 at 37")
        << int{GL_EXP2} << 0.1f << 0.0f << 10.0f << uint{platform::clBlack} << 37 << e;
}

void FogProgramWindowTest::copiedProgramShowsTheViewsLastFrame() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColor);
    QFETCH(int, angle);
    QFETCH(fog::FogExtras, extras);
    view_->SetFog({mode, density, start, end, fog::FogColorOf(fogColor)});
    I::commands(*view_->form).SetFogExtras(extras);
    const auto atDefaults = qScopeGuard(
        [this] { I::commands(*view_->form).SetFogExtras(fog::kDefaultExtras); });
    // The frame before the wanted one, so that the view's own next frame is at `angle`.
    I::angle(*view_->form) = angle == 0 ? 360 : angle - 1;
    const QImage frame = view_->DrawFrame().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!frame.isNull());
    QCOMPARE(I::angle(*view_->form), angle);
    if (extras.distanceMode == fog::DistanceMode::EyeRadial &&
        extras.coordSource == fog::FogCoordSource::FragmentDepth) {
        // The radial frame is not the planar one: what this row shows is the knob's own.
        // (Under GL_FOG_COORD the coordinate takes the distance's place, whichever mode.)
        fog::FogExtras planar = extras;
        planar.distanceMode = fog::DistanceMode::EyePlaneAbsolute;
        I::commands(*view_->form).SetFogExtras(planar);
        I::angle(*view_->form) = angle == 0 ? 360 : angle - 1;
        const QImage planarFrame = view_->DrawFrame().convertToFormat(QImage::Format_RGB32);
        QVERIFY(Compare(planarFrame, frame).largest > 8);
        I::commands(*view_->form).SetFogExtras(extras);
    }

    QGuiApplication::clipboard()->clear();
    I::inspector(*view_->form).programAction()->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(!text.isEmpty());

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    // Built as the program's first comment says, with warnings an error: it must be clean C.
    QString error;
    const QString programPath =
        BuildCProgram(QStringLiteral(BRUMALIS_C_COMPILER), folder_.path(), name, text,
                      {"-x", "c", "-std=c99", "-Wall", "-Wextra", "-Wpedantic", "-Werror"},
                      {"-lglut", "-lGLU", "-lGL"}, error);
    QVERIFY2(!programPath.isEmpty(), qPrintable(error));

    QProcess program;
    program.setProcessEnvironment(EnvironmentWithoutPreloads());
    program.start(programPath, QStringList());
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&program] {
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
        program.waitForFinished();
    });

    // Found as a learner finds it, by the title the program gives its window.
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("glutCreateWindow\\(\"([^\"]*)\"\\)")).match(text);
    QVERIFY(title.hasMatch());
    unsigned long window = 0;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     window = ShownWindowNamed(title.captured(1));
                     return window != 0 || program.state() != QProcess::Running;
                 },
                 20000) &&
                 window != 0,
             program.readAllStandardError().constData());
    MoveOnDisplay(window, {0, 0});

    // Until the program has drawn, its window shows whatever the server put there first.
    Difference difference;
    const bool same = QTest::qWaitFor(
        [&] {
            difference = Compare(GrabFromDisplay(window), frame);
            return difference.channels == 0;
        },
        20000);
    QVERIFY2(same, qPrintable(QStringLiteral("%1 channel values differ by more than %2 (up to %3), "
                                             "the first at (%4, %5)")
                                  .arg(difference.channels)
                                  .arg(kTolerance)
                                  .arg(difference.largest)
                                  .arg(difference.first.x())
                                  .arg(difference.first.y())));
}

BRUMALIS_TEST_MAIN(FogProgramWindowTest)
#include "fog_program_window_test.moc"
