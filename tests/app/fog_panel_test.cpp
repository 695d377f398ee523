// SPDX-License-Identifier: GPL-3.0-or-later
// The fog control panel as a whole: its controls agree with the default fog once the window
// is open, Tab walks them in layout order, they all still work when the view never opened, and
// a failure inside a control's handler ends in the error box with the panel still working.

#include "fog_panel_fixture.h"
#include "gl_view_state.h"
#include "test_main.h"

#include <QColorDialog>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

using I = TMainFormTestAccess;

namespace {

// Fog entry points that fail on demand, as a broken OpenGL binding might.
bool fogFails = false;

void FailingFogfv(GLenum parameter, const GLfloat* values) {
    if (fogFails)
        throw std::runtime_error("glFogfv failed");
    glFogfv(parameter, values);
}

const view::FogEntryPoints kFailingFog{&glFogf, &FailingFogfv};

} // namespace

class FogPanelTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    void initialControlsAgreeWithTheDefaultFog();
    void tabVisitsTheControlsInLayoutOrder_data();
    void tabVisitsTheControlsInLayoutOrder();
    void controlsStillWorkWhenTheViewNeverOpened();
    void aFailingHandlerIsReportedAndThePanelGoesOn();
};

void FogPanelTest::initialControlsAgreeWithTheDefaultFog() {
    COMPARE_CONTROL_FIELD_GL(CheckedModeButton(form()), QStringLiteral("rbExp2"), fog().fogMode,
                             GlFogMode(), GL_EXP2);
    COMPARE_CONTROL_FIELD_GL(form().edFogStart->text(), QStringLiteral("0"), fog().fogStart,
                             GlFogf(GL_FOG_START), 0.0f);
    QCOMPARE(form().udFogStart->position(), 0);
    COMPARE_CONTROL_FIELD_GL(form().edFogEnd->text(), QStringLiteral("10"), fog().fogEnd,
                             GlFogf(GL_FOG_END), 10.0f);
    QCOMPARE(form().udFogEnd->position(), 100);
    COMPARE_CONTROL_FIELD_GL(form().pnlColor->color(), QColor(Qt::black),
                             Components(fog().fogColor), GlFogColor(), (Rgba{0, 0, 0, 0}));
    QCOMPARE(form().ColorDialog->color(), QColor(Qt::black));
    COMPARE_CONTROL_FIELD_GL(form().lbFogDensity->text(), QStringLiteral("0,35"), fog().fogDensity,
                             GlFogf(GL_FOG_DENSITY), 0.35f);
    QCOMPARE(form().tbFogDens->value(), 35);

    // Counted from before the window was made: opening the view applies the default fog once,
    // and setting the controls to their first values is no change that applies it again.
    QCOMPARE(appliesWhileOpening(), 1);
    // The keyboard starts at the first tab stop, the checked mode.
    QTRY_COMPARE(QApplication::focusWidget(), form().rbExp2);
}

void FogPanelTest::tabVisitsTheControlsInLayoutOrder_data() {
    QTest::addColumn<QString>("checked");
    // How the mode gets checked: "click", "key" (Up on the focused GL_EXP2, which wraps to
    // the bottom) or "code".
    QTest::addColumn<QString>("how");
    QTest::newRow("GL_EXP2 as it starts") << "rbExp2"
                                          << "";
    QTest::newRow("GL_EXP clicked") << "rbExp"
                                    << "click";
    QTest::newRow("GL_LINEAR clicked") << "rbLinear"
                                       << "click";
    QTest::newRow("GL_LINEAR by the arrow key") << "rbLinear"
                                                << "key";
    QTest::newRow("GL_EXP checked from code") << "rbExp"
                                              << "code";
}

void FogPanelTest::tabVisitsTheControlsInLayoutOrder() {
    QFETCH(QString, checked);
    QFETCH(QString, how);

    auto* button = form().findChild<QRadioButton*>(checked);
    QVERIFY(button != nullptr);
    QTRY_VERIFY(form().rbExp2->hasFocus());
    if (how == "click")
        QTest::mouseClick(button, Qt::LeftButton);
    else if (how == "key")
        QTest::keyClick(form().rbExp2, Qt::Key_Up);
    else if (how == "code")
        button->setChecked(true);
    QVERIFY(button->isChecked());

    // The mode group is one stop, its checked button; the spinners and the panels are none.
    QTest::mouseClick(form().edFogStart, Qt::LeftButton);
    QTRY_VERIFY(form().edFogStart->hasFocus());
    const QStringList forward{"edFogEnd", "btnColor", "tbFogDens", checked, "edFogStart"};
    for (const QString& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    const QStringList backward{checked, "tbFogDens", "btnColor", "edFogEnd", "edFogStart"};
    for (const QString& expected : backward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    // Passing through changes no control.
    QVERIFY(button->isChecked());
    QCOMPARE(form().tbFogDens->value(), 35);
    QCOMPARE(form().edFogStart->text(), QStringLiteral("0"));
    QCOMPARE(form().edFogEnd->text(), QStringLiteral("10"));
}

void FogPanelTest::controlsStillWorkWhenTheViewNeverOpened() {
    // Only this window, and no context current anywhere.
    closeTestView();
    QVERIFY(!AnyGlContextCurrent());

    ErrorBoxWatcher boxes;
    TestView v;
    v.surface.FailAt(RecordingSurface::Step::CreateContext, 8);
    QVERIFY(v.Show());
    TMainForm& form = *v.form;
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!I::glReady(form));
    QVERIFY(!AnyGlContextCurrent());
    const fog::FogState& fog = I::fog(form);

    ClickArrow(form.udFogStart, platform::UpDownArrow::Up);
    QCOMPARE(form.edFogStart->text(), QStringLiteral("0,5"));
    QCOMPARE(fog.fogStart, 0.5f);

    ReplaceText(form.edFogEnd, QStringLiteral("2,25"));
    QCOMPARE(form.udFogEnd->position(), 22);
    QCOMPARE(fog.fogEnd, 2.25f);

    QTest::mouseClick(form.rbLinear, Qt::LeftButton);
    QCOMPARE(fog.fogMode, GL_LINEAR);

    form.tbFogDens->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.tbFogDens, Qt::Key_End);
    QCOMPARE(form.lbFogDensity->text(), QStringLiteral("1"));
    QCOMPARE(fog.fogDensity, 1.0f);

    ConfirmColor(form, Qt::white);
    QCOMPARE(form.pnlColor->color(), QColor(Qt::white));
    QCOMPARE(Components(fog.fogColor), (Rgba{1, 1, 1, 0}));

    QVERIFY(form.isVisible());
    QCOMPARE(boxes.seen.size(), 1);
}

void FogPanelTest::aFailingHandlerIsReportedAndThePanelGoesOn() {
    closeTestView();
    ErrorBoxWatcher boxes;
    TestView v(kFailingFog);
    QVERIFY(v.Show());
    TMainForm& form = *v.form;
    const fog::FogState& fog = I::fog(form);

    fogFails = true;
    QTest::mouseClick(form.rbLinear, Qt::LeftButton);
    fogFails = false;
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen.front().text, QStringLiteral("glFogfv failed."));
    QCOMPARE(boxes.seen.front().icon, QMessageBox::Critical);
    // The handler had set the mode when the fog call failed.
    QCOMPARE(fog.fogMode, GL_LINEAR);

    QTest::mouseClick(form.rbExp, Qt::LeftButton);
    QCOMPARE(fog.fogMode, GL_EXP);
    QCOMPARE(GlFogMode(), GL_EXP);
    QVERIFY(form.isVisible());
    QCOMPARE(boxes.seen.size(), 1);
}

BRUMALIS_TEST_MAIN(FogPanelTest)
#include "fog_panel_test.moc"
