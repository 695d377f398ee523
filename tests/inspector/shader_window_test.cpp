// SPDX-License-Identifier: GPL-3.0-or-later
// The "Shader-Nebel" window as a learner uses it: F3 opens it beside the main window, an edit
// with an error is marked on its line while the last program that linked goes on drawing,
// Zurücksetzen brings the generated text back, the choices go into that text, and where no
// core-profile 3.3 context can be had it says why while the view draws on.

#include "inspector/fog_curve_window.h"
#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_view.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>

using I = TMainFormTestAccess;

class ShaderWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void f3OpensItBesideTheMainWindow();
    void theCurveWindowAndItKeepOffEachOther();
    void anEditWithAnErrorIsMarkedWhileThePictureDraws();
    void resetBringsBackTheGeneratedText();
    void theChoicesGoIntoTheText_data();
    void theChoicesGoIntoTheText();
    void radialFogPartsWhereTheDifferencePictureShows();
    void withoutACoreContextItSaysWhy();
    void drawsForTheViewsFramesOnlyWhileShown();
    void aFrameThatComesWhileOneIsKeptIsDrawnAfterIt();

private:
    inspector::ShaderFog& shaderFog() { return *I::inspector(*view_->form).shaderFog(); }
    // The proof and the twin, as tests read them.
    inspector::ShaderFogTestAccess Proof() { return inspector::TestAccess(shaderFog()); }
    inspector::TwinViewTestAccess Twin() { return inspector::TestAccess(Proof().twin()); }
    std::unique_ptr<TestView> view_;
};

void ShaderWindowTest::init() {
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    // Every test but the failure's runs where the context can be had.
    if (QTest::currentTestFunction() != QByteArray("withoutACoreContextItSaysWhy")) {
        QTest::keyClick(view_->form.get(), Qt::Key_F3);
        QVERIFY(Proof().twin() != nullptr);
        QVERIFY(RunLoopUntil(*view_->form, [&] { return Twin().frames() > 2; }));
    }
}

void ShaderWindowTest::cleanup() {
    view_.reset();
}

void ShaderWindowTest::f3OpensItBesideTheMainWindow() {
    inspector::ShaderFogWindow* window = shaderFog().window();
    QVERIFY(window->isVisible());
    QVERIFY(I::inspector(*view_->form).shaderAction()->isChecked());
    QCOMPARE(window->windowTitle(), QStringLiteral("Shader-Nebel"));
    // In the inspector window, which on the test screen (1280 x 1024) goes beside the main
    // window, the pane narrow, rather than cover it.
    const QRect frame = window->window()->frameGeometry();
    QVERIFY2(!frame.intersects(view_->form->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(frame.width())
                            .arg(frame.height())));
    QVERIFY(window->screen()->availableGeometry().contains(frame));
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(!window->isVisible());
    QVERIFY(!I::inspector(*view_->form).shaderAction()->isChecked());
}

void ShaderWindowTest::theCurveWindowAndItKeepOffEachOther() {
    // The curve opened second goes into the same window, in front; both stay off the main
    // window and, where both are in sight, off each other.
    const inspector::InspectorTestAccess inspector = I::inspector(*view_->form);
    QTest::keyClick(view_->form.get(), Qt::Key_F2);
    QWidget* curve = inspector.curveWindow();
    QVERIFY(curve != nullptr && curve->isVisible());
    QWidget* shader = shaderFog().window();
    QCOMPARE(curve->window(), shader->window());
    QCOMPARE(curve->window(), static_cast<QWidget*>(inspector.window()));
    const QRect main = view_->form->frameGeometry();
    const auto global = [](const QWidget* pane) {
        return QRect(pane->mapToGlobal(QPoint(0, 0)), pane->size());
    };
    const auto apart = [&] {
        return !inspector.window()->frameGeometry().intersects(main) &&
               (!curve->isVisible() || !shader->isVisible() ||
                !global(curve).intersects(global(shader)));
    };
    QVERIFY(inspector.window()->InFront(inspector::Inspector::kCurvePane));
    QVERIFY(apart());
    // F3 brings Shader-Nebel to the front; again, in front beside the curve, it goes; and
    // once more it comes back.
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QTRY_VERIFY(inspector.window()->InFront(inspector::Inspector::kShaderPane));
    QVERIFY(apart());
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QTRY_VERIFY(!inspector.window()->PaneShown(inspector::Inspector::kShaderPane));
    QVERIFY(inspector.window()->PaneShown(inspector::Inspector::kCurvePane));
    QVERIFY(!inspector.shaderAction()->isChecked());
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QTRY_VERIFY(inspector.window()->InFront(inspector::Inspector::kShaderPane));
    QVERIFY(shader->isVisible());
    QVERIFY(apart());
}

void ShaderWindowTest::anEditWithAnErrorIsMarkedWhileThePictureDraws() {
    QPlainTextEdit* fragment = inspector::TestAccess(shaderFog().window()).fragmentEdit();
    const int line = 3;
    QTextCursor cursor(fragment->document()->findBlockByNumber(line - 1));
    fragment->setTextCursor(cursor);
    fragment->setFocus();
    QTest::keyClicks(fragment, QStringLiteral("nonsense here;"));
    QLabel* errors = inspector::TestAccess(shaderFog().window()).errorLabel();
    QVERIFY(RunLoopUntil(*view_->form, [&] { return !errors->text().isEmpty(); }));
    QVERIFY2(errors->text().contains(QStringLiteral("Fragment-Shader, Zeile %1").arg(line)),
             qPrintable(errors->text()));
    const QList<QTextEdit::ExtraSelection> marks = fragment->extraSelections();
    QCOMPARE(marks.size(), qsizetype{1});
    QCOMPARE(marks.front().cursor.blockNumber(), line - 1);
    QVERIFY(
        inspector::TestAccess(shaderFog().window()).noteLabel()->isVisibleTo(shaderFog().window()));
    // The program that linked last draws on, with the view's frames.
    const int frames = Twin().frames();
    QVERIFY(RunLoopUntil(*view_->form, [&] { return Twin().frames() > frames + 3; }));
    QVERIFY(Twin().hasProgram());
    QVERIFY(Proof().largestDifference() <= 1);
}

void ShaderWindowTest::resetBringsBackTheGeneratedText() {
    inspector::ShaderFogWindow& window = *shaderFog().window();
    const QString generated = inspector::TestAccess(window).vertexEdit()->toPlainText();
    inspector::TestAccess(window).vertexEdit()->setFocus();
    inspector::TestAccess(window).vertexEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(inspector::TestAccess(window).vertexEdit(), QStringLiteral("// mine"));
    QVERIFY(RunLoopUntil(*view_->form,
                         [&] { return inspector::TestAccess(window).resetButton()->isEnabled(); }));
    // While the learner's own text is in force, a fog change leaves it as it is.
    const QString own = inspector::TestAccess(window).vertexEdit()->toPlainText();
    view_->SetFog({GL_LINEAR, 0.35f, 1, 20, {}});
    QCOMPARE(inspector::TestAccess(window).vertexEdit()->toPlainText(), own);
    QTest::mouseClick(inspector::TestAccess(window).resetButton(), Qt::LeftButton);
    QVERIFY(!inspector::TestAccess(window).noteLabel()->isVisibleTo(&window));
    QVERIFY(inspector::TestAccess(window).vertexEdit()->toPlainText() != own);
    QVERIFY(inspector::TestAccess(window).fragmentEdit()->toPlainText().contains(
        QStringLiteral("GL_LINEAR")));
    QVERIFY(generated != inspector::TestAccess(window).fragmentEdit()->toPlainText());
}

void ShaderWindowTest::theChoicesGoIntoTheText_data() {
    QTest::addColumn<bool>("radial");
    QTest::addColumn<bool>("perVertex");
    QTest::addColumn<QString>("vertexHas");
    QTest::addColumn<QString>("fragmentHas");
    QTest::newRow("eye plane, per fragment") << false << false << "abs(eye.z)"
                                             << "fogFactor(fogDistance)";
    QTest::newRow("radial, per fragment") << true << false << "eyePosition = eye.xyz"
                                          << "length(eyePosition)";
    QTest::newRow("eye plane, per corner") << false << true << "fog = fogFactor(abs(eye.z))"
                                           << "float f = fog;";
    QTest::newRow("radial, per corner") << true << true << "fog = fogFactor(length(eye.xyz))"
                                        << "float f = fog;";
}

void ShaderWindowTest::theChoicesGoIntoTheText() {
    QFETCH(bool, radial);
    QFETCH(bool, perVertex);
    QFETCH(QString, vertexHas);
    QFETCH(QString, fragmentHas);
    inspector::ShaderFogWindow& window = *shaderFog().window();
    if (radial)
        QTest::mouseClick(inspector::TestAccess(window).radialButton(), Qt::LeftButton);
    if (perVertex)
        QTest::mouseClick(inspector::TestAccess(window).perVertexButton(), Qt::LeftButton);
    QVERIFY2(inspector::TestAccess(window).vertexEdit()->toPlainText().contains(vertexHas),
             qPrintable(inspector::TestAccess(window).vertexEdit()->toPlainText()));
    QVERIFY2(inspector::TestAccess(window).fragmentEdit()->toPlainText().contains(fragmentHas),
             qPrintable(inspector::TestAccess(window).fragmentEdit()->toPlainText()));
    QVERIFY(inspector::TestAccess(window).errorLabel()->text().isEmpty());
    const int compared = Proof().comparisons();
    QVERIFY(RunLoopUntil(*view_->form, [&] { return Proof().comparisons() > compared; }));
}

void ShaderWindowTest::radialFogPartsWhereTheDifferencePictureShows() {
    inspector::ShaderFogWindow& window = *shaderFog().window();
    QTest::keyClick(view_->form.get(), Qt::Key_Pause);
    inspector::TestAccess(window).differenceToggle()->click();
    QTest::mouseClick(inspector::TestAccess(window).radialButton(), Qt::LeftButton);
    QVERIFY(inspector::TestAccess(window).differencePicture()->isVisibleTo(&window));
    // The straight line from the eye is longer than |z| off the view axis: the cubes at the
    // sides are fogged more than Mesa's classic fog, which takes |z|, fogs them.
    QVERIFY(RunLoopUntil(*view_->form, [&] { return Proof().largestDifference() > 1; }));
    QCOMPARE(inspector::TestAccess(window).proofLabel()->text(),
             QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255")
                 .arg(Proof().largestDifference()));
    const QImage shown = inspector::TestAccess(window).differencePicture()->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(Proof().twin()->side(), Proof().twin()->side()));
    int bright = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            bright += qGray(shown.pixel(x, y)) == 255;
    QVERIFY2(bright > 100, qPrintable(QString::number(bright)));
}

void ShaderWindowTest::withoutACoreContextItSaysWhy() {
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    inspector::ShaderFogWindow* window = shaderFog().window();
    QVERIFY(window->isVisible());
    // Run as shader_window_test.no_core_context, with OpenGL held to 3.0; elsewhere the
    // picture is there and nothing is said.
    if (!qEnvironmentVariableIsSet("MESA_GL_VERSION_OVERRIDE")) {
        QVERIFY(Proof().twin() != nullptr);
        QVERIFY(inspector::TestAccess(window).failureLabel() == nullptr);
        return;
    }
    QVERIFY(Proof().twin() == nullptr);
    QVERIFY(inspector::TestAccess(window).failureLabel() != nullptr);
    QVERIFY2(inspector::TestAccess(window).failureLabel()->text().contains(
                 QStringLiteral("OpenGL 3.3 im Kernprofil")),
             qPrintable(inspector::TestAccess(window).failureLabel()->text()));
    // The view draws on.
    const int swaps = view_->surface.swaps;
    QVERIFY(RunLoopUntil(*view_->form, [&] { return view_->surface.swaps > swaps + 5; }));
}

void ShaderWindowTest::drawsForTheViewsFramesOnlyWhileShown() {
    inspector::TwinView& twin = *Proof().twin();
    const int swaps = view_->surface.swaps;
    const int frames = inspector::TestAccess(twin).frames();
    // The twin draws on a thread of its own, at a lower priority than the view: it follows.
    QVERIFY(RunLoopUntil(*view_->form, [&] {
        return view_->surface.swaps > swaps + 60 && inspector::TestAccess(twin).frames() > frames;
    }));
    // Turning, the view draws far faster than the screen refreshes; the twin keeps to the
    // screen and never draws more than the view.
    QVERIFY2(inspector::TestAccess(twin).frames() - frames <= view_->surface.swaps - swaps,
             qPrintable(QStringLiteral("%1 twin frames for %2 of the view's")
                            .arg(inspector::TestAccess(twin).frames() - frames)
                            .arg(view_->surface.swaps - swaps)));
    // Held still, the view draws one frame a step, and the twin one for it.
    QTest::keyClick(view_->form.get(), Qt::Key_Pause);
    QVERIFY(RunLoopUntil(*view_->form, [&] {
        return inspector::TestAccess(twin).lastAngle() == I::angle(*view_->form);
    }));
    for (int step = 0; step < 3; ++step) {
        const int heldSwaps = view_->surface.swaps;
        QTest::keyClick(view_->form.get(), Qt::Key_F6);
        QVERIFY(RunLoopUntil(*view_->form, [&] {
            return view_->surface.swaps > heldSwaps &&
                   inspector::TestAccess(twin).lastAngle() == I::angle(*view_->form);
        }));
    }
    const int held = inspector::TestAccess(twin).frames();
    const int heldSwaps = view_->surface.swaps;
    QTest::keyClick(view_->form.get(), Qt::Key_F6);
    QVERIFY(RunLoopUntil(*view_->form, [&] {
        return inspector::TestAccess(twin).lastAngle() == I::angle(*view_->form);
    }));
    // Nothing more is to happen, so there is no event to wait for: a few refreshes' time.
    QElapsedTimer span;
    span.start();
    RunLoopUntil(*view_->form, [&] { return span.elapsed() >= 300; });
    QCOMPARE(view_->surface.swaps - heldSwaps, 1);
    QCOMPARE(inspector::TestAccess(twin).frames() - held, 1);

    QTest::keyClick(view_->form.get(), Qt::Key_Pause);
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(!shaderFog().window()->isVisible());
    const int hidden = inspector::TestAccess(twin).frames();
    const int swapsHidden = view_->surface.swaps;
    QVERIFY(RunLoopUntil(*view_->form, [&] { return view_->surface.swaps > swapsHidden + 60; }));
    QCOMPARE(inspector::TestAccess(twin).frames(), hidden);
    QVERIFY(!I::framesWatched(*view_->form));
}

void ShaderWindowTest::aFrameThatComesWhileOneIsKeptIsDrawnAfterIt() {
    TMainForm& form = *view_->form;
    QTest::keyClick(&form, Qt::Key_Pause);
    QVERIFY(RunLoopUntil(form, [&] { return Twin().lastAngle() == I::angle(form); }));
    // Held cubes draw nothing of their own; the next frame is to be kept for the proof once
    // its timer says so.
    QVERIFY(RunLoopUntil(form, [&] { return Proof().comparisonDue(); }));
    // Two frames before the twin's next turn: the first kept, the second at a new angle.
    const std::int32_t kept = I::angle(form);
    const int compared = Proof().comparisons();
    I::DrawScene(form);
    I::angle(form) = kept + 7;
    I::DrawScene(form);
    QVERIFY2(
        RunLoopUntil(form, [&] { return Twin().lastAngle() == kept + 7; }),
        qPrintable(QStringLiteral("the twin stayed at %1").arg(Twin().lastAngle().value_or(-1))));
    // The kept one was drawn again first, and compared.
    QCOMPARE(Twin().keptAngle(), std::optional<std::int32_t>(kept));
    QCOMPARE(Proof().comparisons(), compared + 1);
}

BRUMALIS_TEST_MAIN(ShaderWindowTest)
#include "shader_window_test.moc"
