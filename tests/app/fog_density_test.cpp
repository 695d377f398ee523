// SPDX-License-Identifier: GPL-3.0-or-later
// The density group worked as a user works it: keys, clicks beside the thumb and drags on the
// slider, each step checked against the slider, its label, the fog density and what OpenGL
// holds.

#include "fog_panel_fixture.h"
#include "test_main.h"

#include <QStyleOptionSlider>
#include <QTest>

namespace {

// The slider's density text: hundredths with the decimal comma, as few digits as need be.
QString DensityText(const QSlider* slider) {
    // With 'g' the trailing zeros drop out: 30 gives 0.3 and so "0,3", 100 gives "1". The smallest
    // step, 0.01, is still far above where 'g' would switch to an exponent.
    return QString::number(slider->value() / 100.0, 'g', 15).replace('.', ',');
}

// Finds the thumb in the slider's own coordinates, so the mouse tests can aim at it or beside it.
// QSlider's own way of filling a style option is protected, so the option is filled here from the
// public getters. A field left out could make the style place the thumb elsewhere than where it is
// drawn.
QRect SliderHandle(const QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    // This is the rule for a horizontal slider: the scale runs backwards when exactly one of
    // inverted appearance and right-to-left layout holds, and the two together cancel out.
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

} // namespace

class FogDensityTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    void sliderKeysSetTheDensity_data();
    void sliderKeysSetTheDensity();
    void clickBesideTheThumbPagesTheDensity_data();
    void clickBesideTheThumbPagesTheDensity();
    void draggingTheSliderAppliesEveryStepAndOnceMoreAtTheEnd();
};

// Each row is played into a newly opened window, so no row depends on where an earlier one left
// the thumb.
void FogDensityTest::sliderKeysSetTheDensity_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("density");

    // Home puts the thumb at 0 and seven steps of one bring it to 7, whatever the slider opened
    // at.
    const QList<int> toSeven{Qt::Key_Home,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                             Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("7 shows 0,07") << toSeven << 7 << "0,07" << 0.07f;
    QTest::newRow("100 shows 1") << QList<int>{Qt::Key_End} << 100 << "1" << 1.0f;
    QTest::newRow("0 shows 0") << QList<int>{Qt::Key_Home} << 0 << "0" << 0.0f;
    // The rows without Home or End count from the opening position, 35: one step up is 36, five
    // down are 30.
    QTest::newRow("one step up") << QList<int>{Qt::Key_Right} << 36 << "0,36" << 0.36f;
    QTest::newRow("five steps down shows 0,3")
        << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << 30
        << "0,3" << 0.3f;
    // The last key finds the thumb already at the end, so this row and the next also exercise a
    // key that moves nothing.
    QTest::newRow("no further than 100")
        << QList<int>{Qt::Key_End, Qt::Key_Right} << 100 << "1" << 1.0f;
    QTest::newRow("no further than 0")
        << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0 << "0" << 0.0f;
}

// Plays the keys one by one and checks the count and the label after each, then the end state in
// the control, the field and OpenGL.
void FogDensityTest::sliderKeysSetTheDensity() {
    QFETCH(QList<int>, keys);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(float, density);

    platform::TrackBar* slider = form().tbFogDens;
    slider->setFocus(Qt::TabFocusReason);
    // The focus may arrive only after some events have run, so this waits for it before the first
    // key.
    QTRY_VERIFY(slider->hasFocus());
    for (int key : keys) {
        // Kept to tell afterwards whether the key moved the thumb, which decides how many
        // applications to expect.
        const int before = slider->value();
        fogApplies = 0;
        QTest::keyClick(slider, static_cast<Qt::Key>(key));
        // A key that moves the thumb reports the move and then the end of its action; one that
        // cannot move it still reports the end.
        QCOMPARE(fogApplies, slider->value() != before ? 2 : 1);
        QCOMPARE(form().lbFogDensity->text(), DensityText(slider));
    }

    QCOMPARE(slider->value(), position);
    COMPARE_CONTROL_FIELD_GL(form().lbFogDensity->text(), text, fog().fogDensity,
                             GlFogf(GL_FOG_DENSITY), density);
}

void FogDensityTest::clickBesideTheThumbPagesTheDensity_data() {
    QTest::addColumn<bool>("rightOfThumb");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    // A click beside the thumb moves it by a page of two, not to the pointer: from 35 to 37 or to
    // 33.
    QTest::newRow("right of the thumb") << true << 37 << "0,37";
    QTest::newRow("left of the thumb") << false << 33 << "0,33";
}

void FogDensityTest::clickBesideTheThumbPagesTheDensity() {
    QFETCH(bool, rightOfThumb);
    QFETCH(int, position);
    QFETCH(QString, text);

    platform::TrackBar* slider = form().tbFogDens;
    const QRect thumb = SliderHandle(slider);
    // Halfway between the thumb and the slider's end on the chosen side. With a slider 200 wide
    // and a thumb from 70 to 80, that is x 140 on the right and 35 on the left.
    const QPoint beside(rightOfThumb ? (thumb.right() + slider->width()) / 2 : thumb.left() / 2,
                        thumb.center().y());
    QTest::mouseClick(slider, Qt::LeftButton, {}, beside);

    QCOMPARE(slider->value(), position);
    COMPARE_CONTROL_FIELD_GL(form().lbFogDensity->text(), text, fog().fogDensity,
                             GlFogf(GL_FOG_DENSITY), static_cast<float>(position / 100.0L));
}

// Pulls the thumb from its opening place past the right end in small moves, counting the
// applications of each move apart, and then lets go.
void FogDensityTest::draggingTheSliderAppliesEveryStepAndOnceMoreAtTheEnd() {
    platform::TrackBar* slider = form().tbFogDens;
    const QRect thumb = SliderHandle(slider);
    QPoint at = thumb.center();
    // Pressing on the thumb's centre takes hold of it; a press beside it would page instead.
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    int lastValue = slider->value();
    int moved = 0;
    // The pointer goes at least 10 pixels past the slider's edge, so the thumb reaches 100
    // although it was held by its centre.
    while (at.x() < slider->width() + 10) {
        at.rx() += 3;
        fogApplies = 0;
        QTest::mouseMove(slider, at);
        // Each move of the thumb applies once; a move of the pointer that leaves it where it
        // was applies nothing.
        if (slider->value() != lastValue) {
            ++moved;
            // The pointer only travels right, so a value that changed must have grown.
            QVERIFY(slider->value() > lastValue);
            QCOMPARE(fogApplies, 1);
            lastValue = slider->value();
        } else {
            QCOMPARE(fogApplies, 0);
        }
        // Checked after moves that changed nothing too: label, fog and OpenGL must still match the
        // thumb.
        COMPARE_CONTROL_FIELD_GL(form().lbFogDensity->text(), DensityText(slider), fog().fogDensity,
                                 GlFogf(GL_FOG_DENSITY),
                                 static_cast<float>(slider->value() / 100.0L));
    }
    // Without this the loop could pass with a thumb that jumped to the end in one go.
    QVERIFY(moved > 5);
    QCOMPARE(slider->value(), 100);

    // Counts the release alone: it applies once more although the value stays at 100.
    fogApplies = 0;
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
    QCOMPARE(fogApplies, 1);
    QCOMPARE(slider->value(), 100);
    COMPARE_CONTROL_FIELD_GL(form().lbFogDensity->text(), QStringLiteral("1"), fog().fogDensity,
                             GlFogf(GL_FOG_DENSITY), 1.0f);
}

BRUMALIS_TEST_MAIN(FogDensityTest)
#include "fog_density_test.moc"
