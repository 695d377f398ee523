// SPDX-License-Identifier: GPL-3.0-or-later
// "Befehle kopieren" as a learner uses it: the copied text pasted into a small OpenGL 1.1 C
// program of their own, compiled, run on the same display, must fog the same quad exactly as
// the program's view does.

#include "c_program.h"
#include "test_main.h"
#include "fog/fog_commands.h"
#include "view_probe.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using I = TMainFormTestAccess;
using probe::Rgb;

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

    const uint white = platform::clWhite;
    QTest::newRow("default exp2 at 2")
        << int{GL_EXP2} << 0.35f << 0.0f << 10.0f << uint{platform::clBlack} << white << 2.0;
    QTest::newRow("exp in coloured fog")
        << int{GL_EXP} << 0.12f << 0.0f << 10.0f << platform::RGB(0x33, 0x66, 0x99)
        << platform::RGB(0xFF, 0x80, 0x00) << 6.0;
    QTest::newRow("linear red in white fog")
        << int{GL_LINEAR} << 0.35f << 2.5f << 12.5f << white << platform::RGB(0xFF, 0, 0) << 7.0;
    QTest::newRow("linear from a negative start")
        << int{GL_LINEAR} << 0.35f << -7.5f << 20.0f << platform::RGB(0x10, 0x20, 0x30) << white
        << 9.0;
    QTest::newRow("linear start = end")
        << int{GL_LINEAR} << 0.35f << 10.0f << 10.0f << platform::RGB(0, 0xFF, 0) << white << 10.5;
    // A typed 1e400 reaches OpenGL as an infinite end.
    QTest::newRow("linear with an infinite end") << int{GL_LINEAR} << 0.35f << 0.0f << HUGE_VALF
                                                 << platform::RGB(0xC0, 0x40, 0x40) << white << 5.0;
}

void FogCommandsProgramTest::copiedCommandsFogALearnersQuadAsTheViewDoes() {
    QFETCH(int, mode);
    QFETCH(float, density);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(uint, fogColor);
    QFETCH(uint, quadColor);
    QFETCH(double, distance);
    const fog::FogState fog{mode, density, start, end, fog::FogColorOf(fogColor)};
    view_->SetFog(fog);

    QGuiApplication::clipboard()->clear();
    I::inspector(*view_->form).copyAction()->trigger();
    const QString commands = QGuiApplication::clipboard()->text();
    QCOMPARE(commands, QString::fromStdString(fog::FogCommands(fog)));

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

    const Rgb ours = probe::QuadPixel(view_->Side(), distance, quad);
    QCOMPARE(theirs, ours);
}

BRUMALIS_TEST_MAIN(FogCommandsProgramTest)
#include "fog_commands_program_test.moc"
