// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random clicks, keys and slider moves over the fog panel. After every one the
// controls must still agree with the fog values they drive; at the end the program must still
// run and OpenGL must take the fog state as it stands. The seed is printed; setting
// BRUMALIS_TEST_SEED to it replays a run.

#include "gl_view_state.h"
#include "modal_answerer.h"
#include "mouse_input.h"
#include "test_main.h"
#include "test_view.h"
#include "text/decimal_text.h"
#include "typing.h"
#include "fog/float_value.h"

#include <GL/gl.h>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

using I = TMainFormTestAccess;

namespace {

// Each step is one action followed by the full check, so a disagreement shows at the step that
// made it and not at the end of the run.
constexpr int kSteps = 3000;

// Plain equality lets 0 and -0 pass as the same, and typing "-," has to give -0, so the sign is
// compared too. Infinities of the same sign count as equal, which a text such as "1e400" needs; a
// NaN equals nothing and fails.
bool SameFloat(float actual, float expected) {
    return actual == expected && std::signbit(actual) == std::signbit(expected);
}

// RandomText can give several thousand digits, so a failure message shows the first 40 characters
// and the length instead.
QString Quoted(const QString& text) {
    constexpr int kShown = 40;
    return text.size() <= kShown ? '"' + text + '"'
                                 : QStringLiteral("\"%1...\" (%2 characters)")
                                       .arg(text.left(kShown))
                                       .arg(text.size());
}

// The density as the label writes it: hundredths with the decimal comma, no trailing zeros.
QString DensityText(int position) {
    // The pattern below is made for two digits: 100 would become "0,100" and lose its zeros down
    // to "0,1".
    if (position == 100)
        return QStringLiteral("1");
    QString text = QStringLiteral("0,%1").arg(position, 2, 10, QLatin1Char('0'));
    // 35 gives "0,35", 5 gives "0,05" and 30 goes from "0,30" to "0,3". For 0 the text "0,00"
    // shrinks to "0,", where the comma stops the loop and so saves the zero before it; the comma
    // itself goes next.
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith(','))
        text.chop(1);
    return text;
}

// One side of the range box at one moment. The fog value is a copy, so a RangeSide has to be built
// after the action it is to judge; the widgets are borrowed and read live. The fallback position
// is the fallback value in tenths.
struct RangeSide {
    const char* name;
    QLineEdit* edit;
    platform::UpDown* spinner;
    float fogValue;
    float fallbackValue;
    int fallbackPosition;
};

// Where the edit and its spinner or the fog value have drifted apart, what is wrong; else empty.
QString RangeDisagreement(const RangeSide& side) {
    // The text is the only input: the expected position and fog value are worked out anew from it,
    // so the check needs no memory of earlier steps.
    const QString text = side.edit->text();
    long double typed = 0;
    try {
        // Which texts count as numbers is left to text::ParseNumber; this check covers what has to
        // follow from its answer, the number or the ConversionError.
        typed = text::ParseNumber(text.toStdString());
    } catch (const text::ConversionError&) {
        if (side.spinner->position() != side.fallbackPosition ||
            !SameFloat(side.fogValue, side.fallbackValue))
            return QStringLiteral("%1: unreadable %2 should fall back to %3 at %4, is %5 at %6")
                .arg(side.name, Quoted(text))
                .arg(side.fallbackValue)
                .arg(side.fallbackPosition)
                .arg(side.fogValue)
                .arg(side.spinner->position());
        return {};
    }
    // Tenths, halves to even, held inside the spinner's range.
    const long double tenths = std::nearbyint(typed * 10.0L);
    // The clamp comes before the cast to int because converting a number beyond int's range is
    // undefined; for "1e400" in the end edit, the cast sees 1000.
    const long double held =
        std::clamp<long double>(tenths, side.spinner->minimum(), side.spinner->maximum());
    const int position = static_cast<int>(held);
    // Stored as the panel stores it: a plain cast would be undefined beyond the float range.
    const float value = fog::RoundToFloat(typed);
    // Only the position is held inside the spinner's range. "60" in the start edit puts the
    // spinner at 500, while the fog value has to be 60, not 50.
    if (side.spinner->position() != position || !SameFloat(side.fogValue, value))
        return QStringLiteral("%1: %2 should give %3 at %4, is %5 at %6")
            .arg(side.name, Quoted(text))
            .arg(value)
            .arg(position)
            .arg(side.fogValue)
            .arg(side.spinner->position());
    return {};
}

// Compares the range edits, the density, the mode and the colour in turn and returns the first
// mismatch as text, or an empty string. It only reads the form, so calling it between steps
// doesn't influence the run.
QString Disagreement(TMainForm& form) {
    const fog::FogState& fog = I::fog(form);
    // An unreadable start falls back to 0 at position 0, an unreadable end to 1 at position 10.
    // That end is not the 10 the panel opens with.
    for (const RangeSide& side :
         {RangeSide{"start", form.edFogStart, form.udFogStart, fog.fogStart, 0.0f, 0},
          RangeSide{"end", form.edFogEnd, form.udFogEnd, fog.fogEnd, 1.0f, 10}}) {
        const QString wrong = RangeDisagreement(side);
        if (!wrong.isEmpty())
            return wrong;
    }

    // The label and the fog value are both derived from the slider: at 35 the label reads "0,35"
    // and the fog holds 0.35f. The division is done in long double and rounded to float once, as
    // the comparison allows no difference.
    const int position = form.tbFogDens->value();
    if (form.lbFogDensity->text() != DensityText(position) ||
        !SameFloat(fog.fogDensity, static_cast<float>(position / 100.0L)))
        return QStringLiteral("density: slider at %1 shows \"%2\" and drives %3")
            .arg(position)
            .arg(form.lbFogDensity->text())
            .arg(fog.fogDensity);

    const std::array<std::pair<QRadioButton*, int>, 3> modes{
        {{form.rbExp2, GL_EXP2}, {form.rbExp, GL_EXP}, {form.rbLinear, GL_LINEAR}}};
    const int checked = static_cast<int>(std::count_if(
        modes.begin(), modes.end(), [](const auto& mode) { return mode.first->isChecked(); }));
    // This comes before the mode comparison: with no button checked, the loop below would find
    // nothing to compare and pass.
    if (checked != 1)
        return QStringLiteral("mode: %1 radio buttons checked").arg(checked);
    for (const auto& [button, mode] : modes) {
        if (button->isChecked() && fog.fogMode != mode)
            return QStringLiteral("mode: %1 checked, fog mode 0x%2")
                .arg(button->objectName())
                .arg(fog.fogMode, 0, 16);
    }

    // Each channel from 0 to 255 is divided in double and then rounded to float, so 255 gives
    // exactly 1. The swatch has no part in the fog's alpha, which has to be 0.
    const QColor swatch = form.pnlColor->color();
    const std::array<float, 4> color{static_cast<float>(swatch.red() / 255.0),
                                      static_cast<float>(swatch.green() / 255.0),
                                      static_cast<float>(swatch.blue() / 255.0), 0.0f};
    const std::array<float, 4> fogColor{fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue,
                                         fog.fogColor.alpha};
    // The chooser has to hold the swatch's colour after a cancelled pick as well, so a colour that
    // was only tried must not stay behind in it.
    if (form.ColorDialog->color() != swatch || fogColor != color)
        return QStringLiteral("colour: swatch %1, chooser %2, fog (%3, %4, %5, %6)")
            .arg(swatch.name(), form.ColorDialog->color().name())
            .arg(fogColor[0])
            .arg(fogColor[1])
            .arg(fogColor[2])
            .arg(fogColor[3]);
    return {};
}

// What a user might type, sensible or not.
QString RandomText(QRandomGenerator& rng) {
    // Beside plain numbers, these hold the spinners' limits (50 and 100, both signs), exponents
    // far beyond a float, texts that break off early such as "3e+", and texts that are no number
    // at all.
    static const QStringList kSamples = {
        "0",     "2,25",  "-3,5",   "1e1",    "3E-1",  ",5",     "5,",     "-,",   "  3 ",
        "+7",    "1e400", "-1e400", "1e5000", "1e499", "1e4999", "1e-400", "ä",    "1.5",
        "e",     "-",     ",",      "50",     "-50",   "100",    "-100",   "49,9", "99,95",
        "1,2,3", "3e+",   "--1",    "1 2",    "E5",    "0000",   "-0",     "1e500"};
    // Two of the five cases lead to the samples, so they come up twice as often as each of the
    // other kinds.
    switch (rng.bounded(5)) {
    case 0:
    case 1:
        return kSamples[rng.bounded(kSamples.size())];
    case 2: {
        static const QString kAlphabet = QStringLiteral("0123456789,.-+eE \u00e4x");
        QString text;
        // One to eight characters. Digits make up half of the alphabet, so that some of these
        // texts read as numbers and others don't.
        for (int n = 1 + rng.bounded(8); n > 0; --n)
            text += kAlphabet[rng.bounded(kAlphabet.size())];
        return text;
    }
    case 3: {
        // Long digit strings; now and then one too long for any float.
        const int length = rng.bounded(50) == 0 ? 4930 + rng.bounded(10) : 20 + rng.bounded(400);
        QString digits;
        digits.reserve(length + 1);
        for (int i = 0; i < length; ++i)
            digits += QChar('0' + rng.bounded(10));
        // Half of the digit strings get a comma, at the front or between two digits; the index
        // stops at length - 1, so it never ends the text.
        if (rng.bounded(2) == 0)
            digits.insert(rng.bounded(length), ',');
        return digits;
    }
    default:
        // Tenths from -120,0 to 119,9, which reaches past the limits of both spinners; -35 becomes
        // "-3,5".
        return QString::number(rng.bounded(-1200, 1200) / 10.0).replace('.', ',');
    }
}

} // namespace

// The test draws an action from a weighted table, runs it on the form and then compares the whole
// panel. The actions share one signature, so the table can hold them as member pointers, and they
// check nothing themselves: they only describe what they did.
class FogPanelRandomTest : public QObject {
    Q_OBJECT

private slots:
    void randomUseKeepsEveryControlInStepWithTheFog();

private:
    // Each returns what it did, for the failure message.
    QString ClickArrow();
    QString ClickRadioButton();
    QString TypeIntoEdit();
    QString ClickSlider();
    QString DragSlider();
    QString PressKey();
    QString MoveFocus();
    QString ChooseColor();

    // The actions take their random choices from this one generator. Adding, dropping or moving a
    // draw therefore changes what a given seed replays.
    QRandomGenerator rng_;
    // Borrowed from the test function's TestView and set before the first action; the actions use
    // it without a null check.
    TMainForm* form_ = nullptr;
};

QString FogPanelRandomTest::ClickArrow() {
    platform::UpDown* spinner = rng_.bounded(2) ? form_->udFogStart : form_->udFogEnd;
    // Anywhere on the spinner, so that both arrows get hit, near their edges too.
    const QPoint at(rng_.bounded(spinner->width()), rng_.bounded(spinner->height()));
    if (rng_.bounded(8) == 0) {
        // A double click: its second press steps too, as a press.
        mouse_input::DoubleClick(spinner, at);
        return QStringLiteral("double click on %1 at (%2, %3)")
            .arg(spinner->objectName())
            .arg(at.x())
            .arg(at.y());
    }
    mouse_input::Click(spinner, at);
    return QStringLiteral("click on %1 at (%2, %3)")
        .arg(spinner->objectName())
        .arg(at.x())
        .arg(at.y());
}

QString FogPanelRandomTest::ClickRadioButton() {
    const std::array<QRadioButton*, 3> buttons{form_->rbExp2, form_->rbExp, form_->rbLinear};
    QRadioButton* button = buttons[rng_.bounded(3)];
    // On the indicator or the caption, where a click counts.
    const QPoint at(1 + rng_.bounded(60), 2 + rng_.bounded(button->height() - 4));
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    return QStringLiteral("click on %1").arg(button->objectName());
}

QString FogPanelRandomTest::TypeIntoEdit() {
    QLineEdit* edit = rng_.bounded(2) ? form_->edFogStart : form_->edFogEnd;
    // The click sets the focus and also drops the cursor at a random place in the text, which
    // decides where typing without replacement goes in.
    QTest::mouseClick(edit, Qt::LeftButton, {},
                      QPoint(1 + rng_.bounded(edit->width() - 2), edit->height() / 2));
    // Without the select-all, the new text is inserted into what is there. Texts then grow over
    // several steps into mixtures that RandomText alone would not give.
    const bool replace = rng_.bounded(2) == 0;
    if (replace)
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    const QString text = RandomText(rng_);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        Type(edit, text);
    return QStringLiteral("%1 %2 in %3")
        .arg(replace ? "replace with" : "type", Quoted(text), edit->objectName());
}

QString FogPanelRandomTest::ClickSlider() {
    platform::TrackBar* slider = form_->tbFogDens;
    const QPoint at(rng_.bounded(slider->width()), slider->height() / 2);
    QTest::mouseClick(slider, Qt::LeftButton, {}, at);
    return QStringLiteral("click on the slider at x %1").arg(at.x());
}

QString FogPanelRandomTest::DragSlider() {
    platform::TrackBar* slider = form_->tbFogDens;
    const int y = slider->height() / 2;
    QPoint at(rng_.bounded(slider->width()), y);
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    for (int moves = 1 + rng_.bounded(10); moves > 0; --moves) {
        // The pointer may leave the slider by up to 20 pixels on either side, so that drags past
        // both ends are tried as well.
        at.setX(rng_.bounded(-20, slider->width() + 20));
        QTest::mouseMove(slider, at);
    }
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
    return QStringLiteral("drag on the slider to x %1").arg(at.x());
}

QString FogPanelRandomTest::PressKey() {
    // Whatever has the focus gets it. Space and Return stay out: they would press the colour
    // button, which has a step of its own.
    static const std::array<Qt::Key, 20> kKeys = {
        Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,   Qt::Key_Down,      Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Home,   Qt::Key_End,  Qt::Key_Backspace, Qt::Key_Delete,
        Qt::Key_0,        Qt::Key_5,      Qt::Key_9,    Qt::Key_Comma,     Qt::Key_Minus,
        Qt::Key_E,        Qt::Key_Period, Qt::Key_Plus, Qt::Key_A,         Qt::Key_Z};
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("no key: nothing has the focus");
    const Qt::Key key = kKeys[rng_.bounded(static_cast<int>(kKeys.size()))];
    Qt::KeyboardModifiers modifiers;
    // A and Z are pressed only with Control, so they act as commands and don't type a letter.
    // Shift, added to one in six of the other keys, extends the selection when an arrow, Home or
    // End goes to an edit.
    if (key == Qt::Key_A || key == Qt::Key_Z)
        modifiers = Qt::ControlModifier; // select all, undo
    else if (rng_.bounded(6) == 0)
        modifiers = Qt::ShiftModifier;
    QTest::keyClick(focus, key, modifiers);
    return QStringLiteral("key %1 (modifiers %2) to %3")
        .arg(QKeySequence(key).toString())
        .arg(modifiers.toInt(), 0, 16)
        .arg(focus->objectName());
}

QString FogPanelRandomTest::MoveFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("no tab: nothing has the focus");
    const bool back = rng_.bounded(2) == 0;
    // Shift and Tab reach a widget as Key_Backtab with the Shift modifier, so going back needs
    // both the other key and the modifier.
    QTest::keyClick(focus, back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    return QStringLiteral("%1 from %2").arg(back ? "shift tab" : "tab", focus->objectName());
}

QString FogPanelRandomTest::ChooseColor() {
    const bool confirm = rng_.bounded(2) == 0;
    const QColor color(rng_.bounded(256), rng_.bounded(256), rng_.bounded(256));
    AnswerColorChooser(form_->btnColor, color, confirm);
    // With no window manager on the display, nothing hands the activation back.
    form_->activateWindow();
    return QStringLiteral("%1 %2 in the colour chooser")
        .arg(confirm ? "confirm" : "cancel", color.name());
}

void FogPanelRandomTest::randomUseKeepsEveryControlInStepWithTheFog() {
    const QByteArray given = qgetenv("BRUMALIS_TEST_SEED");
    // A value that isn't an unsigned number reads as 0 and runs with seed 0.
    const quint32 seed = given.isEmpty() ? QRandomGenerator::global()->generate() : given.toUInt();
    // Printed before the window opens, so that a run that crashes has still named its seed.
    qInfo("seed %u (BRUMALIS_TEST_SEED=%u replays this run)", seed, seed);
    rng_.seed(seed);

    TestView v;
    QVERIFY2(v.Open(), "no OpenGL context on this display");
    TMainForm& form = *v.form;
    form_ = &form;

    using Action = QString (FogPanelRandomTest::*)();
    // Weighted by how often each comes up.
    const std::array<std::pair<int, Action>, 8> actions{{
        {22, &FogPanelRandomTest::ClickArrow},
        {8, &FogPanelRandomTest::ClickRadioButton},
        {16, &FogPanelRandomTest::TypeIntoEdit},
        {8, &FogPanelRandomTest::ClickSlider},
        {4, &FogPanelRandomTest::DragSlider},
        {30, &FogPanelRandomTest::PressKey},
        {10, &FogPanelRandomTest::MoveFocus},
        {1, &FogPanelRandomTest::ChooseColor},
    }};
    // The weights add up to 99 and are no percentages; with the sum taken here, one can be changed
    // without adjusting the others.
    int totalWeight = 0;
    for (const auto& action : actions)
        totalWeight += action.first;

    for (int step = 0; step < kSteps; ++step) {
        // Walks the table, taking off each weight passed. A pick of 35 leaves 13 after the arrows'
        // 22 and 5 after the radio buttons' 8, and 5 is below 16, so TypeIntoEdit runs. The pick
        // is below the sum, so the loop finds an action before the table ends.
        int pick = rng_.bounded(totalWeight);
        Action action = actions.back().second;
        for (const auto& [weight, candidate] : actions) {
            if (pick < weight) {
                action = candidate;
                break;
            }
            pick -= weight;
        }
        const QString done = (this->*action)();
        // Events that the action queued are delivered first, so that the check sees the settled
        // panel.
        QCoreApplication::processEvents();
        // A closed chooser hands the activation back to the window in its own time.
        QTRY_VERIFY(form.isActiveWindow());

        const QString where =
            QStringLiteral("seed %1, step %2, after %3: ").arg(seed).arg(step).arg(done);
        QVERIFY2(form.isVisible(), qPrintable(where + "the window is gone"));
        // Unreadable text has to be taken quietly; an open box would also catch the input of the
        // following steps.
        QVERIFY2(QApplication::activeModalWidget() == nullptr,
                 qPrintable(where + "a modal window is still open"));
        const QString wrong = Disagreement(form);
        QVERIFY2(wrong.isEmpty(), qPrintable(where + wrong));
    }

    QVERIFY(form.isVisible());
    QVERIFY(I::glReady(form));
    // glGet calls need a current context; without one the values read below would mean nothing.
    QVERIFY(AnyGlContextCurrent());

    // An edit left unreadable holds its fallback only in the fields; one more apply hands
    // OpenGL the whole state as it stands.
    I::ApplyFog(form);
    const fog::FogState& fog = I::fog(form);
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    QCOMPARE(mode, fog.fogMode);
    // A failed query leaves its target untouched, and -1 is no density that the slider can give,
    // so it could not pass for an answer there.
    GLfloat density = -1, start = -1, end = -1;
    glGetFloatv(GL_FOG_DENSITY, &density);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    QVERIFY(SameFloat(density, fog.fogDensity));
    // Start and end are compared with ==, which takes an infinite distance as equal to itself and
    // is stricter than QCOMPARE's tolerance for floats, but lets -0 pass for 0.
    QVERIFY2(start == fog.fogStart, qPrintable(QString::number(start)));
    QVERIFY2(end == fog.fogEnd, qPrintable(QString::number(end)));
    std::array<GLfloat, 4> color{-1, -1, -1, -1};
    glGetFloatv(GL_FOG_COLOR, color.data());
    QCOMPARE(color, (std::array<GLfloat, 4>{fog.fogColor.red, fog.fogColor.green,
                                             fog.fogColor.blue, fog.fogColor.alpha}));

    // And the view still draws: the next frame's background is the swatch's colour.
    QCOMPARE(v.PixelOfNextFrame(QPoint(220, 220)), form.pnlColor->color());
    // The window ends with v when this function returns, so the pointer must not outlive it.
    form_ = nullptr;
}

BRUMALIS_TEST_MAIN(FogPanelRandomTest)
#include "fog_panel_random_test.moc"
