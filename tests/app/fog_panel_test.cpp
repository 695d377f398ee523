// The fog control panel as a whole: its controls agree with the default fog once the window
// is open, Tab walks them in layout order, and they all still work when the view never opened.

#include "fog_panel_fixture.h"
#include "test_main.h"

#include <QColorDialog>
#include <QOpenGLContext>
#include <QRadioButton>
#include <QTest>
#include <algorithm>

using I = TMainFormInspector;

class FogPanelTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    void initialControlsAgreeWithTheDefaultFog();
    void tabVisitsTheControlsInLayoutOrder_data();
    void tabVisitsTheControlsInLayoutOrder();
    void controlsStillWorkWhenTheViewNeverOpened();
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
    QTest::newRow("GL_EXP2 checked") << "rbExp2";
    QTest::newRow("GL_EXP checked") << "rbExp";
    QTest::newRow("GL_LINEAR checked") << "rbLinear";
}

void FogPanelTest::tabVisitsTheControlsInLayoutOrder() {
    QFETCH(QString, checked);

    auto* button = form().findChild<QRadioButton*>(checked);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(button->hasFocus());

    // Only the checked button of the mode group is a tab stop, and the view is none.
    const QStringList forward{"edFogStart", "udFogStart", "edFogEnd", "udFogEnd",
                              "btnColor",   "tbFogDens",  checked};
    for (const QString& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    backward.removeFirst();
    backward << checked;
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
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);

    ErrorBoxWatcher boxes;
    TestView v;
    v.surface.FailAt(RecordingSurface::Step::CreateContext, 8);
    QVERIFY(v.Show());
    TMainForm& form = *v.form;
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!I::glReady(form));
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    const view::FogState& fog = I::fog(form);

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

BRUMALIS_TEST_MAIN(FogPanelTest)
#include "fog_panel_test.moc"
