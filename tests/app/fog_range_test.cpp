// SPDX-License-Identifier: GPL-3.0-or-later
// The range group worked as a user works it: arrow clicks and keys on the spinners, text typed
// into the edits, each step checked against the edit, the spinner, the fog distance and what
// OpenGL holds.

#include "display_input.h"
#include "fog_panel_fixture.h"
#include "mouse_input.h"
#include "test_main.h"
#include "typing.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <limits>

using platform::UpDownArrow;

namespace {
// Changes made elsewhere on the panel that apply the fog without touching the end edit;
// invalidEndReachesOpenGLWithTheNextChange makes one of them per row.
enum class NextChange { StartArrow, ModeRadio, DensityKey, ColorCancelled };
}
// Lets QFETCH carry the enum in a QVariant. The macro specialises a Qt template and so has to
// stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(NextChange)

class FogRangeTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    // Qt Test runs each function once per row of its _data partner, with init and cleanup around
    // every row. Each row therefore starts from a fresh window, start 0 and end 10, with
    // fogApplies at 0.
    void arrowClickStepsTheEditAndTheFog_data();
    void arrowClickStepsTheEditAndTheFog();
    void holdingAnArrowRepeatsAndKeepsTheEditInStep();
    void arrowClickLeavesTypingInTheEdit_data();
    void arrowClickLeavesTypingInTheEdit();
    void arrowAtItsLimitDoesNothing_data();
    void arrowAtItsLimitDoesNothing();
    void typedTextMovesSpinnerAndFog_data();
    void typedTextMovesSpinnerAndFog();
    void clearedEditFallsBackWithoutApplying_data();
    void clearedEditFallsBackWithoutApplying();
    void invalidEndReachesOpenGLWithTheNextChange_data();
    void invalidEndReachesOpenGLWithTheNextChange();
};

// Positions are in tenths and one step is 5 of them, so a click changes the distance by 0.5. Text,
// position and value in a row are three forms of the same result.
void FogRangeTest::arrowClickStepsTheEditAndTheFog_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<UpDownArrow>("arrow");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    // Each step that moves sets the edit's text, whose handler applies, and then applies
    // again itself.
    QTest::addColumn<int>("applies");

    const auto up = UpDownArrow::Up;
    const auto down = UpDownArrow::Down;
    const auto start = Range::Start;
    const auto end = Range::End;
    // clang-format off
    QTest::newRow("start up once")                    << start << up   << false << 1   << "0,5"  << 5    << 0.5f   << 2;
    QTest::newRow("end down once")                    << end   << down << false << 1   << "9,5"  << 95   << 9.5f   << 2;
    QTest::newRow("start below zero")                 << start << down << false << 1   << "-0,5" << -5   << -0.5f  << 2;
    // Three steps of 5 take the end from 100 to 115 tenths, and two applications a step make 6.
    QTest::newRow("end up three times")               << end   << up   << false << 3   << "11,5" << 115  << 11.5f  << 6;
    QTest::newRow("start up twice is a whole number") << start << up   << false << 2   << "1"    << 10   << 1.0f   << 4;
    // The last clicks find the arrow at its limit and count for nothing.
    QTest::newRow("start down past its minimum")      << start << down << false << 101 << "-50"  << -500 << -50.0f << 200;
    // From 100 to 1000 tenths there are 180 steps of 5, so 2 of the 182 clicks do nothing and the
    // count stays at 360. In the row above, 100 of 101 clicks move the start from 0 to -500, which
    // gives 200.
    QTest::newRow("end up past its maximum")          << end   << up   << false << 182 << "100"  << 1000 << 100.0f << 360;
    QTest::newRow("start Up key")                     << start << up   << true  << 1   << "0,5"  << 5    << 0.5f   << 2;
    QTest::newRow("end Down key")                     << end   << down << true  << 2   << "9"    << 90   << 9.0f   << 4;
    // clang-format on
}

void FogRangeTest::arrowClickStepsTheEditAndTheFog() {
    QFETCH(Range, range);
    QFETCH(UpDownArrow, arrow);
    QFETCH(bool, byKeyboard);
    QFETCH(int, clicks);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(int, applies);

    const RangePair pair = PairOf(form(), range);
    // Counts the steps the spinner reports, so that clicks at the limit can be told from clicks
    // that moved it.
    QSignalSpy stepped(pair.spinner, &platform::UpDown::Click);
    if (byKeyboard) {
        // Neither a tab stop nor given the focus by a click: the keys reach the spinner only
        // once it has the focus from elsewhere.
        pair.spinner->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(pair.spinner->hasFocus());
        // Counting starts again once the focus has settled, so that only the key presses are
        // counted.
        fogApplies = 0;
    }
    for (int i = 0; i < clicks; ++i) {
        if (byKeyboard)
            QTest::keyClick(pair.spinner, arrow == UpDownArrow::Up ? Qt::Key_Up : Qt::Key_Down);
        else
            ClickArrow(pair.spinner, arrow);
    }

    COMPARE_CONTROL_FIELD_GL(pair.edit->text(), text, fog().*pair.value, GlFogf(pair.parameter),
                             value);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fogApplies, applies);
    // A step that moves emits Click once and applies twice, so the signals are half of the
    // applications: 101 clicks down to the minimum give 200 applications and 100 signals.
    QCOMPARE(stepped.size(), applies / 2);
}

// Only the press and the release come from the test; the steps between them come from the
// spinner's own repeat, so how many there are depends on timing.
void FogRangeTest::holdingAnArrowRepeatsAndKeepsTheEditInStep() {
    platform::UpDown* spinner = form().udFogStart;
    // A quarter of the way down lies inside the upper arrow; the lower arrow has the other half.
    const QPoint upArrow(spinner->width() / 2, spinner->height() / 4);
    mouse_input::Press(spinner, upArrow);
    // 15 tenths are three steps of 5. The press alone makes one, so getting there proves that the
    // arrow repeats.
    QTRY_VERIFY(spinner->position() >= 15);
    mouse_input::Release(spinner, upArrow);

    // Read after the release, when the spinner no longer moves. The expected text and value come
    // from this position, as the final count isn't known beforehand: 15 has to show "1,5" and
    // drive 1.5f, 20 has to show "2".
    const int position = spinner->position();
    COMPARE_CONTROL_FIELD_GL(
        form().edFogStart->text(), QString::number(position / 10.0, 'g', 15).replace('.', ','),
        fog().fogStart, GlFogf(GL_FOG_START), static_cast<float>(position / 10.0L));
}

void FogRangeTest::arrowClickLeavesTypingInTheEdit_data() {
    QTest::addColumn<Range>("typedIn");
    QTest::addColumn<Range>("clicked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("value");
    // The arrow's step sets the edit's text, with the cursor at its end; the digit goes there.
    QTest::newRow("start's own arrow") << Range::Start << Range::Start << "0,57" << 0.57f;
    // The end's arrow leaves the start edit's text and cursor alone, so the 7 lands behind the "0"
    // and "07" reads as 7.
    QTest::newRow("the other spinner's arrow") << Range::Start << Range::End << "07" << 7.0f;
    // The step turns "10" into "10,5" first, and the 7 then follows it.
    QTest::newRow("end's own arrow") << Range::End << Range::End << "10,57" << 10.57f;
}

// Shows that a click on an arrow takes neither the focus nor the cursor from the edit being typed
// in, whichever spinner the arrow belongs to.
void FogRangeTest::arrowClickLeavesTypingInTheEdit() {
    QFETCH(Range, typedIn);
    QFETCH(Range, clicked);
    QFETCH(QString, text);
    QFETCH(float, value);

    const RangePair edited = PairOf(form(), typedIn);
    platform::UpDown* spinner = PairOf(form(), clicked).spinner;
    // A line edit selects its whole text when the focus comes by Tab, and the 7 would then replace
    // it. The mouse reason and end(false) leave the cursor at the end with nothing selected.
    edited.edit->setFocus(Qt::MouseFocusReason);
    edited.edit->end(false);
    QTRY_COMPARE(QApplication::focusWidget(), edited.edit);

    // From the X server, as a mouse and a keyboard give them.
    QSignalSpy stepped(spinner, &platform::UpDown::Click);
    // The display takes screen coordinates, and its events arrive in their own time. The wait for
    // the step below keeps the 7 from being typed before the arrow has changed the text.
    ClickOnDisplay(spinner->mapToGlobal(QPoint(spinner->width() / 2, spinner->height() / 4)), 1);
    QTRY_COMPARE(stepped.size(), 1);
    QCOMPARE(QApplication::focusWidget(), edited.edit);
    PressKeyOnDisplay(0x37); // the 7 key
    // The key also comes through the display, so the text is waited for; the fog value belongs to
    // the same change and can be compared directly.
    QTRY_COMPARE(edited.edit->text(), text);
    QCOMPARE(fog().*edited.value, value);
}

void FogRangeTest::arrowAtItsLimitDoesNothing_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    QTest::addColumn<UpDownArrow>("arrow");

    const auto up = UpDownArrow::Up;
    const auto down = UpDownArrow::Down;
    // "-1e400" reads as a number but lies below every finite float, so the fog and OpenGL hold
    // minus infinity while the spinner stops at -1000.
    const float infinity = std::numeric_limits<float>::infinity();
    // clang-format off
    QTest::newRow("start at its maximum") << Range::Start << "50"   << 500   << 50.0f   << up;
    QTest::newRow("start at its minimum") << Range::Start << "-50"  << -500  << -50.0f  << down;
    QTest::newRow("end at its maximum")   << Range::End   << "100"  << 1000  << 100.0f  << up;
    QTest::newRow("end at its minimum")   << Range::End   << "-100" << -1000 << -100.0f << down;
    // A typed value beyond the range leaves the spinner at its end, and the fog at the value.
    QTest::newRow("start typed beyond its maximum")  << Range::Start << "60"     << 500   << 60.0f     << up;
    QTest::newRow("end typed far below its minimum") << Range::End   << "-1e400" << -1000 << -infinity << down;
    // clang-format on
}

// First brings the spinner to its limit by typing, then clicks the arrow that points past it and
// expects that nothing at all changes.
void FogRangeTest::arrowAtItsLimitDoesNothing() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(UpDownArrow, arrow);

    const RangePair pair = PairOf(form(), range);
    ReplaceText(pair.edit, typed);
    COMPARE_CONTROL_FIELD_GL(pair.spinner->position(), position, fog().*pair.value,
                             GlFogf(pair.parameter), value);

    // Typing the value has applied the fog already, so the count starts again here and covers only
    // the clicks.
    fogApplies = 0;
    QSignalSpy stepped(pair.spinner, &platform::UpDown::Click);
    // A single click, then a double click near the arrow's outer edge.
    ClickArrow(pair.spinner, arrow);
    // One pixel inside the spinner's top or bottom edge, on the half of the arrow under test.
    const QPoint edge(pair.spinner->width() / 2,
                      arrow == UpDownArrow::Up ? 1 : pair.spinner->height() - 2);
    mouse_input::DoubleClick(pair.spinner, edge);

    QCOMPARE(stepped.size(), 0);
    QCOMPARE(fogApplies, 0);
    // With "60" typed, a step would have rewritten the edit to a value within the range; the text
    // has to stay as the user left it.
    QCOMPARE(pair.edit->text(), typed);
    COMPARE_CONTROL_FIELD_GL(pair.spinner->position(), position, fog().*pair.value,
                             GlFogf(pair.parameter), value);
}

// The fog gets the typed value itself, while the spinner gets its tenths, rounded and held in
// range. Unreadable text gives the side's fallback: 0 for the start, and 1, which is position 10,
// for the end.
void FogRangeTest::typedTextMovesSpinnerAndFog_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    // Whether the text as it stands after the last key reads as a number.
    QTest::addColumn<bool>("valid");

    const float infinity = std::numeric_limits<float>::infinity();
    const auto start = Range::Start;
    const auto end = Range::End;
    // clang-format off
    QTest::newRow("2,25: 22.5 tenths round to even")   << start << "2,25"  << 22   << 2.25f    << true;
    QTest::newRow("0,75: 7.5 tenths round to even")    << start << "0,75"  << 8    << 0.75f    << true;
    // -2.5 tenths lie between -3 and -2, and the even one is -2; the fog still gets the exact
    // -0.25.
    QTest::newRow("-0,25: -2.5 tenths round to even")  << end   << "-0,25" << -2   << -0.25f   << true;
    QTest::newRow("3e1 is thirty")                     << start << "3e1"   << 300  << 30.0f    << true;
    QTest::newRow("3E-1 is three tenths")              << end   << "3E-1"  << 3    << 0.3f     << true;
    QTest::newRow("spaces around a number")            << start << "  3 "  << 30   << 3.0f     << true;
    QTest::newRow("leading plus")                      << end   << "+7,5"  << 75   << 7.5f     << true;
    QTest::newRow("fraction without integer digits")   << start << ",5"    << 5    << 0.5f     << true;
    QTest::newRow("trailing separator")                << end   << "5,"    << 50   << 5.0f     << true;
    // The spinner has no negative zero and shows 0, but the fog value keeps the sign.
    QTest::newRow("-, is negative zero")               << start << "-,"    << 0    << -0.0f    << true;
    QTest::newRow("exponent without digits")           << end   << "3e"    << 30   << 3.0f     << true;
    QTest::newRow("1e400 is too big for a float")      << end   << "1e400" << 1000 << infinity << true;
    QTest::newRow("1.5 in the end edit falls back")    << end   << "1.5"   << 10   << 1.0f     << false;
    // The first key, "1", still reads and is applied. After the last one the field is at the
    // fallback 0 while OpenGL keeps the 1.
    QTest::newRow("1.5 in the start edit falls back")  << start << "1.5"   << 0    << 0.0f     << false;
    QTest::newRow("umlaut")                            << start << QStringLiteral("\u00e4") << 0 << 0.0f << false;
    QTest::newRow("sign alone")                        << end   << "-"     << 10   << 1.0f     << false;
    // Unlike 1e400, which reads and becomes infinity, this one is too large for the parser itself
    // and counts as unreadable, so the start falls back to 0.
    QTest::newRow("1e5000 overflows")                  << start << "1e5000" << 0   << 0.0f     << false;
    // A point is refused wherever it stands, so "1.000" is neither one nor a thousand.
    QTest::newRow("thousands separator")               << end   << "1.000" << 10   << 1.0f     << false;
    QTest::newRow("two separators")                    << start << "1,2,3" << 0    << 0.0f     << false;
    // clang-format on
}

void FogRangeTest::typedTextMovesSpinnerAndFog() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(bool, valid);

    const RangePair pair = PairOf(form(), range);
    ClearEdit(pair.edit);
    // All keys but the last are typed before the count is set to 0, since shorter texts on the way
    // may read as numbers and apply as well. What is counted is the last key alone.
    Type(pair.edit, typed.chopped(1));
    const GLfloat before = GlFogf(pair.parameter);
    fogApplies = 0;
    Type(pair.edit, typed.right(1));

    QCOMPARE(pair.edit->text(), typed);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fog().*pair.value, value);
    // QCOMPARE takes 0 and -0 as equal, so the sign needs a check of its own for the "-," row.
    QCOMPARE(std::signbit(fog().*pair.value), std::signbit(value));
    if (valid) {
        // One key, one application: the spinner follows the edit without applying a second time,
        // unlike an arrow's step, which applies twice.
        QCOMPARE(fogApplies, 1);
        QCOMPARE(GlFogf(pair.parameter), value);
    } else {
        // Quietly: no message, and OpenGL keeps what it had.
        QCOMPARE(fogApplies, 0);
        QCOMPARE(GlFogf(pair.parameter), before);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

// The typed values differ from both the opening value and the fallback of their side (4.5 from 0,
// 7 from 10 and 1), so finding one in OpenGL shows that it came from the typing.
void FogRangeTest::clearedEditFallsBackWithoutApplying_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("typedValue");
    QTest::addColumn<int>("fallbackPosition");
    QTest::addColumn<float>("fallbackValue");

    QTest::newRow("start") << Range::Start << "4,5" << 4.5f << 0 << 0.0f;
    QTest::newRow("end") << Range::End << "7" << 7.0f << 10 << 1.0f;
}

void FogRangeTest::clearedEditFallsBackWithoutApplying() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(float, typedValue);
    QFETCH(int, fallbackPosition);
    QFETCH(float, fallbackValue);

    const RangePair pair = PairOf(form(), range);
    ReplaceText(pair.edit, typed);
    QCOMPARE(GlFogf(pair.parameter), typedValue);

    fogApplies = 0;
    // Selecting everything first makes the deletion a single change. Deleting character by
    // character would pass through "4," and "4", which read as numbers and would be applied.
    QTest::keyClick(pair.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pair.edit, Qt::Key_Backspace);

    QCOMPARE(pair.edit->text(), QString());
    QCOMPARE(pair.spinner->position(), fallbackPosition);
    QCOMPARE(fog().*pair.value, fallbackValue);
    QCOMPARE(fogApplies, 0);
    // The field and OpenGL differ on purpose here: the fallback waits in the field until something
    // else applies the fog.
    QCOMPARE(GlFogf(pair.parameter), typedValue);
}

void FogRangeTest::invalidEndReachesOpenGLWithTheNextChange_data() {
    QTest::addColumn<NextChange>("next");
    // The arrow's step applies inside the start edit's handler and once more itself; the key
    // reports its step and the end of its action.
    QTest::addColumn<int>("applies");
    QTest::newRow("start arrow") << NextChange::StartArrow << 2;
    // A mode change applies once, in contrast to the arrow and the slider key, which make two
    // applications each.
    QTest::newRow("mode radio button") << NextChange::ModeRadio << 1;
    QTest::newRow("density key") << NextChange::DensityKey << 2;
    QTest::newRow("colour dialog cancelled") << NextChange::ColorCancelled << 1;
}

// Leaves the end edit unreadable, so that its fallback stands only in the field, and then shows
// that a change to another control carries it to OpenGL.
void FogRangeTest::invalidEndReachesOpenGLWithTheNextChange() {
    QFETCH(NextChange, next);
    QFETCH(int, applies);

    // "10" becomes "1.5" without ever reading "1": the "0" is selected and typed over.
    QLineEdit* edit = form().edFogEnd;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    // Home and Right put the cursor behind the "1", and Shift+End selects the "0". The point
    // replaces it, so the texts are "1." and "1.5", neither of them readable. Typing "1" into an
    // empty edit would have applied 1 and hidden the difference this test needs.
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    Type(edit, QStringLiteral(".5"));

    QCOMPARE(edit->text(), QStringLiteral("1.5"));
    QCOMPARE(form().udFogEnd->position(), 10);
    QCOMPARE(fog().fogEnd, 1.0f);
    QCOMPARE(fogApplies, 0);
    // OpenGL still has the 10 from opening the window, while the field above is at 1, so the 1
    // found after the next change must have come with that change.
    QCOMPARE(GlFogf(GL_FOG_END), 10.0f);

    switch (next) {
    case NextChange::StartArrow:
        ClickArrow(form().udFogStart, UpDownArrow::Up);
        break;
    case NextChange::ModeRadio:
        QTest::mouseClick(form().rbLinear, Qt::LeftButton);
        break;
    case NextChange::DensityKey:
        form().tbFogDens->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form().tbFogDens, Qt::Key_Right);
        break;
    case NextChange::ColorCancelled:
        CancelColor(form(), Qt::red);
        break;
    }
    QCOMPARE(fogApplies, applies);
    QCOMPARE(GlFogf(GL_FOG_END), 1.0f);
    // Applying the fog doesn't rewrite the edit: the unreadable text stays for the user to
    // correct, and the spinner stays at the fallback.
    QCOMPARE(edit->text(), QStringLiteral("1.5"));
    QCOMPARE(form().udFogEnd->position(), 10);
}

BRUMALIS_TEST_MAIN(FogRangeTest)
#include "fog_range_test.moc"
