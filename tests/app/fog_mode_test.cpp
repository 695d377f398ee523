// SPDX-License-Identifier: GPL-3.0-or-later
// The mode group worked as a user works it: clicks and arrow keys on its radio buttons, each
// checked against the buttons, the fog mode and what OpenGL holds.

#include "fog_panel_fixture.h"
#include "test_main.h"

#include <QRadioButton>
#include <QTest>

// Drives the fog mode through the radio buttons, by mouse in one test and by keyboard in the
// other, with the data functions supplying the input and the expected outcome. The inherited init
// opens a new window for each row with GL_EXP2 checked and the count at 0, so the expected counts
// start from there. A click or key checks a button, the form passes the mode to its fog state and
// applies it to OpenGL, and fogApplies counts that. Each test ends by comparing button, field and
// OpenGL together, and then the count.
class FogModeTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    void radioClicksApplyOnlyWhenTheModeChanges_data();
    void radioClicksApplyOnlyWhenTheModeChanges();
    void arrowKeysMoveTheModeBetweenRadioButtons_data();
    void arrowKeysMoveTheModeBetweenRadioButtons();
};

void FogModeTest::radioClicksApplyOnlyWhenTheModeChanges_data() {
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("applies");

    // GL_EXP2 is checked from the start, so this click changes no mode and applies nothing.
    QTest::newRow("the checked GL_EXP2 again") << QStringList{"rbExp2"} << GL_EXP2 << 0;
    QTest::newRow("GL_EXP") << QStringList{"rbExp"} << GL_EXP << 1;
    QTest::newRow("GL_LINEAR") << QStringList{"rbLinear"} << GL_LINEAR << 1;
    QTest::newRow("GL_LINEAR then GL_EXP2") << QStringList{"rbLinear", "rbExp2"} << GL_EXP2 << 2;
    // Only the first click changes the mode, hence one application for two clicks.
    QTest::newRow("GL_LINEAR twice") << QStringList{"rbLinear", "rbLinear"} << GL_LINEAR << 1;
    // Each of the four clicks lands on a button that is not checked at that moment, so each one
    // counts.
    QTest::newRow("through all three")
        << QStringList{"rbExp", "rbLinear", "rbExp2", "rbExp"} << GL_EXP << 4;
}

void FogModeTest::radioClicksApplyOnlyWhenTheModeChanges() {
    QFETCH(QStringList, clicked);
    QFETCH(int, mode);
    QFETCH(int, applies);

    for (const QString& name : clicked) {
        // The rows name buttons by object name, since no window exists yet when the rows are
        // built.
        auto* button = form().findChild<QRadioButton*>(name);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
    }
    // The mode is compared once, after the last click; the count covers the whole sequence.
    COMPARE_CONTROL_FIELD_GL(CheckedModeButton(form()), clicked.last(), fog().fogMode, GlFogMode(),
                             mode);
    QCOMPARE(fogApplies, applies);
}

void FogModeTest::arrowKeysMoveTheModeBetweenRadioButtons_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("applies");

    // The column runs rbExp2, rbExp, rbLinear from the top, and each key starts from the button
    // the previous one reached.
    QTest::newRow("down once") << QList<int>{Qt::Key_Down} << "rbExp" << GL_EXP << 1;
    QTest::newRow("down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "rbLinear" << GL_LINEAR
                                << 2;
    QTest::newRow("down and back up")
        << QList<int>{Qt::Key_Down, Qt::Key_Up} << "rbExp2" << GL_EXP2 << 2;
    // Left and right step through the column too, and the steps go round.
    QTest::newRow("right once") << QList<int>{Qt::Key_Right} << "rbExp" << GL_EXP << 1;
    QTest::newRow("left from the top wraps to the bottom")
        << QList<int>{Qt::Key_Left} << "rbLinear" << GL_LINEAR << 1;
    QTest::newRow("up from the top wraps to the bottom")
        << QList<int>{Qt::Key_Up} << "rbLinear" << GL_LINEAR << 1;
    // The mode ends where it began, yet all three steps on the way were changes, so three
    // applications are expected.
    QTest::newRow("down past the bottom wraps to the top")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "rbExp2" << GL_EXP2 << 3;
}

void FogModeTest::arrowKeysMoveTheModeBetweenRadioButtons() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, checked);
    QFETCH(int, mode);
    QFETCH(int, applies);

    // Clicking the checked button gives it the focus and changes nothing else.
    QTest::mouseClick(form().rbExp2, Qt::LeftButton);
    QTRY_VERIFY(form().rbExp2->hasFocus());
    QCOMPARE(fogApplies, 0);
    // The focus widget is looked up anew for each key because the focus moves with the checked
    // button; a key sent to rbExp2 each time would not continue from where the last one led.
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    COMPARE_CONTROL_FIELD_GL(CheckedModeButton(form()), checked, fog().fogMode, GlFogMode(), mode);
    // The focus must have ended on the checked button, or the next arrow key would start from
    // another one.
    QCOMPARE(QApplication::focusWidget()->objectName(), checked);
    QCOMPARE(fogApplies, applies);
}

BRUMALIS_TEST_MAIN(FogModeTest)
#include "fog_mode_test.moc"
