// SPDX-License-Identifier: GPL-3.0-or-later
// "Befehle kopieren" as a learner uses it: the copied text pasted into a small OpenGL 1.1 C
// program of their own, compiled, run on the same display, must fog the same quad exactly as
// the program's view does.

#include "c_program.h"
#include "test_main.h"
#include "fog/fog_commands.h"
#include "fog/fog_factor.h"
#include "view_probe.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

using I = TMainFormTestAccess;
using probe::Rgb;

Q_DECLARE_METATYPE(fog::FogExtras)

namespace {

fog::FogExtras Radial() {
    fog::FogExtras e;
    e.distanceMode = fog::DistanceMode::EyeRadial;
    return e;
}
fog::FogExtras Nicest() {
    fog::FogExtras e;
    e.hint = fog::FogHint::Nicest;
    return e;
}
fog::FogExtras FogCoord() {
    fog::FogExtras e;
    e.coordSource = fog::FogCoordSource::FogCoord;
    return e;
}
fog::FogExtras Turned(float degrees, float forward = 0.0f) {
    fog::FogExtras e;
    e.eyeTurnDegrees = degrees;
    e.eyeForward = forward;
    return e;
}
fog::FogExtras OwnClear() {
    fog::FogExtras e;
    e.clearWithFogColor = false;
    e.clearColor = {0.0f, 0.5f, 1.0f, 0.0f};
    return e;
}

// One channel of a face of colour `face` at fog factor f, as an 8-bit buffer stores it.
int Fogged(double f, float face, float fogColor) {
    const double c = std::clamp(f, 0.0, 1.0) * face + (1.0 - std::clamp(f, 0.0, 1.0)) * fogColor;
    return static_cast<int>(std::lround(255.0 * c));
}

Rgb FoggedQuad(const fog::FogState& fog, const fog::TFogColor& quad, double distance) {
    const double f = fog::FogFactor(fog, distance);
    return {Fogged(f, quad.red, fog.fogColor.red), Fogged(f, quad.green, fog.fogColor.green),
            Fogged(f, quad.blue, fog.fogColor.blue)};
}

bool Near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

} // namespace

// Builds and runs one small C program per data row and compares the pixel it reports with the
// view's own. initTestCase reads the program template and opens the view that the rows share. Each
// row sets its fog in the view, triggers the copy action, puts the clipboard text in place of the
// template's marker and compiles the result. The program gets the quad's distance and colour as
// arguments and prints three channel values; probe::QuadPixel then draws the same quad in the
// view, still in the row's fog.
class FogCommandsProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copiedCommandsFogALearnersQuadAsTheViewDoes_data();
    void copiedCommandsFogALearnersQuadAsTheViewDoes();

private:
    std::unique_ptr<TestView> view_;
    QTemporaryDir folder_;
    QString template_;
};

void FogCommandsProgramTest::initTestCase() {
    QVERIFY(folder_.isValid());
    QFile source(QStringLiteral(BRUMALIS_FOG_PROGRAM_TEMPLATE));
    QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
    template_ = QString::fromUtf8(source.readAll());
    // Without the marker the replacement would change nothing, and the program would be built
    // without the copied commands.
    QVERIFY(template_.contains(QStringLiteral("@FOG_COMMANDS@")));
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
}

void FogCommandsProgramTest::cleanupTestCase() {
    view_.reset();
}

void FogCommandsProgramTest::copiedCommandsFogALearnersQuadAsTheViewDoes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("density");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<uint>("fogColor");
    QTest::addColumn<uint>("quadColor");
    QTest::addColumn<double>("distance");
    QTest::addColumn<fog::FogExtras>("extras");

    const uint white = platform::clWhite;
    QTest::newRow("default exp2 at 2")
        << int{GL_EXP2} << 0.35f << 0.0f << 10.0f << uint{platform::clBlack} << white << 2.0 << fog::kDefaultExtras;
    QTest::newRow("exp in coloured fog")
        << int{GL_EXP} << 0.12f << 0.0f << 10.0f << platform::RGB(0x33, 0x66, 0x99)
        << platform::RGB(0xFF, 0x80, 0x00) << 6.0 << fog::kDefaultExtras;
    QTest::newRow("linear red in white fog")
        << int{GL_LINEAR} << 0.35f << 2.5f << 12.5f << white << platform::RGB(0xFF, 0, 0) << 7.0 << fog::kDefaultExtras;
    QTest::newRow("linear from a negative start")
        << int{GL_LINEAR} << 0.35f << -7.5f << 20.0f << platform::RGB(0x10, 0x20, 0x30) << white
        << 9.0 << fog::kDefaultExtras;
    QTest::newRow("linear start = end")
        << int{GL_LINEAR} << 0.35f << 10.0f << 10.0f << platform::RGB(0, 0xFF, 0) << white << 10.5 << fog::kDefaultExtras;
    // A typed 1e400 reaches OpenGL as an infinite end.
    QTest::newRow("linear with an infinite end") << int{GL_LINEAR} << 0.35f << 0.0f << HUGE_VALF
                                                 << platform::RGB(0xC0, 0x40, 0x40) << white << 5.0 << fog::kDefaultExtras;
    // The fog's further knobs, each copied as a call of its own.
    QTest::newRow("radial exp2") << int{GL_EXP2} << 0.35f << 0.0f << 10.0f
                                 << uint{platform::clBlack} << white << 2.0 << Radial();
    QTest::newRow("radial linear in coloured fog")
        << int{GL_LINEAR} << 0.35f << 1.0f << 30.0f << platform::RGB(0x33, 0x66, 0x99) << white
        << 6.0 << Radial();
    QTest::newRow("nicest exp") << int{GL_EXP} << 0.12f << 0.0f << 10.0f
                                << platform::RGB(0x80, 0x80, 0x80) << white << 6.0 << Nicest();
    QTest::newRow("fog coordinate linear") << int{GL_LINEAR} << 0.35f << -2.0f << 8.0f
                                           << uint{platform::clBlack} << white << 4.0 << FogCoord();
    QTest::newRow("Blickrichtung 30 exp2") << int{GL_EXP2} << 0.2f << 0.0f << 10.0f
                                           << uint{platform::clBlack} << white << 4.0 << Turned(30);
    // Turned so far that a corner of the quad lies behind the eye, the driver's |z_e| taken
    // per corner and interpolated is no longer the centre's own |z_e|: kept to 20°.
    QTest::newRow("Blickrichtung -20 and a step forward linear")
        << int{GL_LINEAR} << 0.35f << 0.0f << 20.0f << uint{platform::clWhite}
        << platform::RGB(0, 0, 0xFF) << 8.0 << Turned(-20, 2);
    QTest::newRow("own clear colour") << int{GL_EXP2} << 0.35f << 0.0f << 10.0f
                                      << uint{platform::clBlack} << white << 2.0 << OwnClear();
    fog::FogExtras all = Radial();
    all.hint = fog::FogHint::Nicest;
    all.clearWithFogColor = false;
    all.clearColor = {1.0f, 1.0f, 0.0f, 0.0f};
    QTest::newRow("radial, nicest and own clear colour")
        << int{GL_EXP} << 0.2f << 0.0f << 10.0f << platform::RGB(0x20, 0x40, 0x60) << white << 3.0
        << all;
}

void FogCommandsProgramTest::copiedCommandsFogALearnersQuadAsTheViewDoes() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColor);
    QFETCH(uint, quadColor);
    QFETCH(double, distance);
    QFETCH(fog::FogExtras, extras);
    const fog::FogState fog{mode, density, start, end, fog::FogColorOf(fogColor)};
    view_->SetFog(fog);
    I::commands(*view_->form).SetFogExtras(extras);
    const auto atDefaults = qScopeGuard(
        [this] { I::commands(*view_->form).SetFogExtras(fog::kDefaultExtras); });

    QGuiApplication::clipboard()->clear();
    I::inspector(*view_->form).copyAction()->trigger();
    const QString commands = QGuiApplication::clipboard()->text();
    QCOMPARE(commands, QString::fromStdString(fog::FogCommands(fog, extras)));
    // Each knob away from OpenGL's default is named by its call.
    QCOMPARE(commands.contains(QStringLiteral("GL_FOG_DISTANCE_MODE_NV")),
             extras.distanceMode != fog::DistanceMode::EyePlaneAbsolute);
    QCOMPARE(commands.contains(QStringLiteral("glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);")),
             extras.distanceMode == fog::DistanceMode::EyeRadial);
    QCOMPARE(commands.contains(QStringLiteral("glHint(GL_FOG_HINT, GL_NICEST);")),
             extras.hint == fog::FogHint::Nicest);
    QCOMPARE(commands.contains(QStringLiteral("glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);")),
             extras.coordSource == fog::FogCoordSource::FogCoord);
    QCOMPARE(commands.contains(QStringLiteral("glRotatef(")), extras.eyeTurnDegrees != 0.0f);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    // Compiled as C, with warnings an error: what is pasted must be clean C.
    QString error;
    const QString programPath = BuildCProgram(
        QStringLiteral(BRUMALIS_C_COMPILER), folder_.path(), name,
        QString(template_).replace(QStringLiteral("@FOG_COMMANDS@"), commands),
        {"-x", "c", "-std=c99", "-Wall", "-Werror"}, {"-lGLU", "-lGL", "-lX11", "-lm"}, error);
    QVERIFY2(!programPath.isEmpty(), qPrintable(error));

    const fog::TFogColor quad = fog::FogColorOf(quadColor);
    QProcess program;
    program.setProcessEnvironment(EnvironmentWithoutPreloads());
    program.start(programPath,
                  {QString::number(distance), QString::number(quad.red, 'g', 9),
                   QString::number(quad.green, 'g', 9), QString::number(quad.blue, 'g', 9)});
    QVERIFY(program.waitForFinished(30000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
    const QList<QByteArray> fields = program.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(fields.size(), 3);
    const Rgb theirs{fields[0].toInt(), fields[1].toInt(), fields[2].toInt()};

    const double turn = extras.eyeTurnDegrees * M_PI / 180.0;
    if (extras.coordSource == fog::FogCoordSource::FogCoord) {
        // The learner's quad gives no glFogCoordf: OpenGL's current fog coordinate is 0 then.
        QVERIFY2(Near(theirs, FoggedQuad(fog, quad, 0.0), 1), probe::toString(theirs));
    } else if (extras.eyeTurnDegrees != 0.0f || extras.eyeForward != 0.0f) {
        // The centre's line of sight meets the quad's plane z = -distance after
        // (distance - step·cos a) / cos a along the turned eye's axis: that is |z_e| there.
        const double along =
            (distance - extras.eyeForward * std::cos(turn)) / std::cos(turn);
        QVERIFY2(Near(theirs, FoggedQuad(fog, quad, along), 1), probe::toString(theirs));
    } else {
        const Rgb ours = probe::QuadPixel(view_->Side(), distance, quad);
        QCOMPARE(theirs, ours);
        if (extras.distanceMode == fog::DistanceMode::EyeRadial) {
            // Measured of Mesa: the radial distance per corner, interpolated, and the factor per
            // fragment. The quad's four corners all lie distance·√5.5 from the eye.
            const Rgb perCorner = FoggedQuad(fog, quad, distance * std::sqrt(5.5));
            QVERIFY2(Near(theirs, perCorner, 1), probe::toString(theirs));
            QVERIFY(!Near(theirs, FoggedQuad(fog, quad, distance), 2));
        }
    }
}

BRUMALIS_TEST_MAIN(FogCommandsProgramTest)
#include "fog_commands_program_test.moc"
