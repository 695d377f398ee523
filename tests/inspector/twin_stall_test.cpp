// SPDX-License-Identifier: GPL-3.0-or-later
// A shader text that takes the driver minutes to build, pasted into Shader-Nebel: while it
// builds, the view goes on drawing frames, F2 opens the curve window, the twin's picture goes
// on showing the program before, and a termination signal ends Run with 0 and the process
// with 0, the compile still under way. Speed (the longest gap between the view's frames) is
// measured by the benchmark.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_engine.h"
#include "inspector/twin_view.h"
#include "long_shader.h"
#include "platform/application/application.h"
#include "run_loop.h"
#include "test_view.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <csignal>

using I = TMainFormTestAccess;

namespace {

// What the issue measured: 20,000 statements, about 770 KB.
constexpr int kStatements = 20000;

} // namespace

class TwinStallTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // First, while no long compile of the cases after it holds the processor: OpenGL cannot
    // stop those, and on a loaded machine they would starve this case's own builds.
    void aTextOverTheLimitIsNotBuiltAndSaysSo();
    void theViewDrawsAndKeysAnswerWhileALongShaderBuilds();
    void aSignalWhileALongShaderBuildsEndsRunWithZero();

private:
    inspector::ShaderFog& shaderFog() { return *I::inspector(*view_->form).shaderFog(); }
    inspector::TwinView& twin() { return *inspector::TestAccess(shaderFog()).twin(); }
    // Pastes the long text into the fragment editor and waits until it is being built.
    bool StartLongBuild();
    std::unique_ptr<TestView> view_;
};

void TwinStallTest::init() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(inspector::TestAccess(shaderFog()).twin() != nullptr);
    QVERIFY(RunLoopUntil(*view_->form,
                         [&] { return inspector::TestAccess(twin()).frames() > 2; }));
}

void TwinStallTest::cleanup() {
    view_.reset();
}

bool TwinStallTest::StartLongBuild() {
    QPlainTextEdit* fragment = inspector::TestAccess(shaderFog().window()).fragmentEdit();
    fragment->setPlainText(QString::fromStdString(LongFragmentShader(kStatements)));
    // Built once the typing has settled.
    return RunLoopUntil(*view_->form, [&] {
        return twin().building() && inspector::TestAccess(shaderFog().window())
                                        .buildingLabel()
                                        ->isVisibleTo(shaderFog().window());
    });
}

void TwinStallTest::theViewDrawsAndKeysAnswerWhileALongShaderBuilds() {
    QVERIFY(StartLongBuild());
    TMainForm& form = *view_->form;
    // The view's own frames go on: many of them, not one that slipped through.
    const int swaps = view_->surface.swaps;
    QVERIFY(RunLoopUntil(form, [&] { return view_->surface.swaps > swaps + 60; }));
    // The twin goes on drawing the program before, for the view's frames.
    const int twinFrames = inspector::TestAccess(twin()).frames();
    QVERIFY(inspector::TestAccess(twin()).hasProgram());
    QVERIFY(RunLoopUntil(form,
                         [&] { return inspector::TestAccess(twin()).frames() > twinFrames + 3; }));
    // F2 opens the curve window.
    QTest::keyClick(&form, Qt::Key_F2);
    QWidget* curve = I::inspector(form).curveWindow();
    QVERIFY(curve != nullptr);
    QVERIFY(RunLoopUntil(form, [&] { return curve->isVisible(); }));
    // All of that while the long text was still building, or the test proved nothing.
    QVERIFY2(twin().building(), "the long shader built before the view was seen drawing");
}

void TwinStallTest::aSignalWhileALongShaderBuildsEndsRunWithZero() {
    QVERIFY(StartLongBuild());
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QCOMPARE(platform::App()->Run(view_->form.get()), 0);
    QVERIFY(!view_->form->isVisible());
    view_.reset();
    // The compile is still under way in its thread; main ends the process past it, with 0.
    QVERIFY(inspector::RunningTwinThreads() > 0);
}

void TwinStallTest::aTextOverTheLimitIsNotBuiltAndSaysSo() {
    const inspector::ShaderFogWindowTestAccess window = inspector::TestAccess(shaderFog().window());
    // Just past the limit: the statements of the long shader, then a comment to fill up.
    std::string text = LongFragmentShader(100);
    text += "// " + std::string(inspector::kMostShaderBytes + 1 - text.size() - 4, 'x') + "\n";
    QCOMPARE(text.size(), inspector::kMostShaderBytes + 1);
    const int threads = inspector::RunningTwinThreads();
    window.fragmentEdit()->setPlainText(QString::fromStdString(text));
    QVERIFY(RunLoopUntil(*view_->form, [&] { return !window.errorLabel()->text().isEmpty(); }));
    QVERIFY2(window.errorLabel()->text().startsWith(
                 QStringLiteral("Fragment-Shader: %1 Bytes lang; übersetzt werden höchstens %2 "
                                "Bytes")
                     .arg(text.size())
                     .arg(inspector::kMostShaderBytes)),
             qPrintable(window.errorLabel()->text()));
    QVERIFY(!twin().building());
    QVERIFY(!window.buildingLabel()->isVisibleTo(shaderFog().window()));
    // No thread started for it; those of the cases before may end meanwhile.
    QVERIFY2(inspector::RunningTwinThreads() <= threads,
             qPrintable(QStringLiteral("%1 twin threads, %2 before")
                            .arg(inspector::RunningTwinThreads())
                            .arg(threads)));
    // One byte less is built, and it links.
    text.erase(text.size() - 2, 1);
    window.fragmentEdit()->setPlainText(QString::fromStdString(text));
    QVERIFY(RunLoopUntil(*view_->form, [&] { return twin().building(); }));
    QVERIFY(RunLoopUntil(*view_->form, [&] { return !twin().building(); }, 60000));
    QVERIFY2(window.errorLabel()->text().isEmpty(), qPrintable(window.errorLabel()->text()));
}

// The test library's main, ended as the program's main ends: past any twin thread still
// inside the driver's compiler.
int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    TwinStallTest test;
    return inspector::EndOfProcess(QTest::qExec(&test, argc, argv));
}

#include "twin_stall_test.moc"
