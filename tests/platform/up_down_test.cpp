// SPDX-License-Identifier: GPL-3.0-or-later
// The up-down spinner driven as a user drives it: mouse presses on its arrows, held arrows,
// arrow keys with focus, and the connections a form made from a .ui file relies on.
#include "mouse_input.h"
#include "platform/controls/up_down.h"
#include "ui_up_down_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <memory>

using platform::UpDown;
using platform::UpDownArrow;

namespace platform {
// Lets QCOMPARE name the arrow in failure messages.
char* toString(UpDownArrow arrow) {
    // QTest frees the text with delete[], which matches qstrdup. The function has to be in the
    // enum's own namespace to be found by argument-dependent lookup.
    return qstrdup(arrow == UpDownArrow::Up ? "Up" : "Down");
}
} // namespace platform

namespace {

// Filled by position in braces, so the order of the fields matters: {-500, 500, 5, 0} runs from
// -500 to 500 in steps of 5 and starts at 0. The minimum may be the larger number, for a reversed
// range.
struct Range {
    int minimum;
    int maximum;
    int increment;
    int position;
};

// The limits go in before the position, because setPosition clamps to the limits in force. With
// the starting range of 0 to 100, a position of 500 set first would end as 100.
void configure(UpDown& upDown, const Range& range) {
    upDown.setMinimum(range.minimum);
    upDown.setMaximum(range.maximum);
    upDown.setIncrement(range.increment);
    upDown.setPosition(range.position);
}

// The arrows share the height in halves, so a quarter and three quarters are their middles: a
// spinner 25 by 24 gives (12, 6) for up and (12, 18) for down.
QPoint centreOf(const UpDown& upDown, UpDownArrow arrow) {
    const int quarter = upDown.height() / 4;
    return {upDown.width() / 2, arrow == UpDownArrow::Up ? quarter : 3 * quarter};
}

// The Click signal carries the sender at index 0 and the arrow at index 1.
UpDownArrow arrowOf(const QList<QVariant>& click) {
    return click.at(1).value<UpDownArrow>();
}

// Whether either arrow is still held down, and so repeating.
bool held(const UpDown& upDown) {
    const QList<QToolButton*> arrows = upDown.findChildren<QToolButton*>();
    return std::any_of(arrows.begin(), arrows.end(),
                       [](const QToolButton* arrow) { return arrow->isDown(); });
}

// The spin boxes' hold delay and repeat interval of a style, shortened so that a test need not
// wait out the half second a desktop style takes before a held arrow repeats. The repeat is
// still Qt's, on its timers; only the two durations are the test's.
class QuickRepeatStyle : public QProxyStyle {
public:
    static constexpr int kDelayMs = 60;
    static constexpr int kIntervalMs = 10;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Two hints are answered here and every other one goes to the wrapped style, so the
        // drawing stays as it was.
        switch (hint) {
        case SH_SpinBox_ClickAutoRepeatThreshold:
            return kDelayMs;
        case SH_SpinBox_ClickAutoRepeatRate:
            return kIntervalMs;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returned);
        }
    }
};

// Whether `condition` came true while an arrow is held, looked at every few milliseconds: the
// QTRY macros look only every 50, longer than the whole hold delay.
template <typename Condition> bool repeatedUntil(Condition condition) {
    // Events are processed while it waits, without which the repeat timers would not fire. The
    // 5000 ms are the limit before giving up; it returns as soon as the condition holds.
    return QTest::qWaitFor(condition, 5000);
}

// That nothing more comes of a hold that ended can only be seen by waiting: a held arrow would
// have repeated several times in four intervals.
void waitSeveralRepeats(const UpDown& upDown) {
    // The interval comes from the spinner's own style, so the wait follows it: 4 * 10 = 40 ms
    // under QuickRepeatStyle.
    QTest::qWait(4 * upDown.style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate));
}

enum class Input { Mouse, Key };
// Each value is one way a hold can end, carried out by the switch in holdEnds; a new value needs a
// branch there and a row in holdEnds_data.
enum class HoldEnd {
    Release,
    MoveOff,
    MoveToOtherArrow,
    FocusElsewhere,
    OtherWindowActive,
    Disable,
    Hide
};

} // namespace

// Needed to carry these types through the test tables, which store their cells by meta-type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Range)
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(HoldEnd)

// Receives clicks the way a form's handler does, through string-based connections as uic makes.
class ClickReceiver : public QObject {
    Q_OBJECT
public:
    QList<QPair<QObject*, UpDownArrow>> clicks;
    // The position as it was when each click arrived, which shows whether the spinner had already
    // moved by then.
    QList<int> positionsSeen;

public slots:
    // The arrow's type is written with its namespace because string-based connections compare the
    // signature as text; the SLOT() in connectsByString has to spell it the same way.
    void arrowClicked(QObject* Sender, platform::UpDownArrow Button) {
        clicks.append({Sender, Button});
        positionsSeen.append(qobject_cast<UpDown*>(Sender)->position());
    }
};

// A form built by uic from up_down_form.ui, with handlers named as the fog panel names them.
class UpDownForm : public QWidget {
    Q_OBJECT
public:
    // The widget passes itself as the root of the form, so the connections made in setupUi can
    // reach the slot below.
    UpDownForm() { ui.setupUi(this); }
    Ui::UpDownForm ui;
    QList<int> startPositionsSeen;

public slots:
    void udFogStartClick(QObject* Sender, platform::UpDownArrow) {
        startPositionsSeen.append(qobject_cast<UpDown*>(Sender)->position());
    }
};

// Every test function gets a new window, edit and spinner from init and loses them in cleanup, so
// neither position nor focus carries over. The style set in initTestCase stays for the whole run.
class UpDownTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsLikeTheClassicControl();
    void arrowMovesAndReports_data();
    void arrowMovesAndReports();
    void settingPositionClampsSilently_data();
    void settingPositionClampsSilently();
    void rangeChangeKeepsPositionInside_data();
    void rangeChangeKeepsPositionInside();
    void heldArrowRepeats();
    void heldArrowRepeatsUpToItsLimitOnly();
    void holdEnds_data();
    void holdEnds();
    void doubleClickStepsTwice();
    void keysReachItThroughFocus();
    void arrowClickLeavesTheFocusWhereItWas_data();
    void arrowClickLeavesTheFocusWhereItWas();
    void connectsByString_data();
    void connectsByString();
    void connectsSlotsByName();
    void buildsFromUiFile();
    void pressAndLimitShowInTheDrawing_data();
    void pressAndLimitShowInTheDrawing();

private:
    // Laid out as the fog panel lays out an edit with its spinner.
    std::unique_ptr<QWidget> window_;
    // This and the spinner below belong to window_, which deletes them in cleanup; the pointers
    // are good only between init and cleanup.
    QLineEdit* edit_ = nullptr;
    UpDown* upDown_ = nullptr;
};

void UpDownTest::initTestCase() {
    // Read by each spinner as it is made.
    QApplication::setStyle(new QuickRepeatStyle);
    UpDown upDown;
    // Confirms that the arrows took over the short durations. Otherwise the hold tests would run
    // at another pace, and the short waits for "no more repeats" would prove nothing.
    for (const QToolButton* arrow : upDown.findChildren<QToolButton*>()) {
        QCOMPARE(arrow->autoRepeatDelay(), QuickRepeatStyle::kDelayMs);
        QCOMPARE(arrow->autoRepeatInterval(), QuickRepeatStyle::kIntervalMs);
    }
}

void UpDownTest::init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 100);
    edit_ = new QLineEdit(window_.get());
    // The edit ends at 88 + 49 = 137 and the spinner starts at 136, so they overlap by one pixel
    // column. The edit is made first, which also puts it first in the Tab order that
    // keysReachItThroughFocus relies on.
    edit_->setGeometry(88, 40, 49, 24);
    upDown_ = new UpDown(window_.get());
    upDown_->setObjectName("udFogStart");
    upDown_->setGeometry(136, 40, 25, 24);
    window_->show();
    window_->activateWindow();
    // Focus and keys sent to the window need it to be active, and activation comes from the window
    // system some time after the request.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void UpDownTest::cleanup() {
    window_.reset();
}

void UpDownTest::startsLikeTheClassicControl() {
    UpDown upDown;
    QCOMPARE(upDown.minimum(), 0);
    QCOMPARE(upDown.maximum(), 100);
    QCOMPARE(upDown.increment(), 1);
    QCOMPARE(upDown.position(), 0);
    // Tab can give it the focus but a click cannot, which is what
    // arrowClickLeavesTheFocusWhereItWas depends on.
    QCOMPARE(upDown.focusPolicy(), Qt::TabFocus);
    QCOMPARE(upDown.sizeHint(), QSize(25, 24));
}

void UpDownTest::arrowMovesAndReports_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<Range>("range");
    QTest::addColumn<UpDownArrow>("arrow");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("reports");

    struct Row {
        const char* name;
        Range range;
        UpDownArrow arrow;
        int expected;
        bool reports;
    };
    const UpDownArrow up = UpDownArrow::Up;
    const UpDownArrow down = UpDownArrow::Down;
    // A step is cut off at the limit instead of being refused: 498 + 5 would be 503 and ends on
    // 500. The sign of the increment does not count, so -5 steps like 5; INT_MIN is the hard case,
    // having no positive counterpart in an int. In the range from 100 to 0, up goes towards the
    // maximum and so lowers 50 to 40.
    const Row rows[] = {
        {"up moves by one step", {0, 100, 1, 50}, up, 51, true},
        {"down moves by one step", {0, 100, 1, 50}, down, 49, true},
        {"start spinner up from zero", {-500, 500, 5, 0}, up, 5, true},
        {"end spinner down from 100", {-1000, 1000, 5, 100}, down, 95, true},
        {"up at the maximum does nothing", {-500, 500, 5, 500}, up, 500, false},
        {"down at the minimum does nothing", {-500, 500, 5, -500}, down, -500, false},
        {"down from the maximum still works", {-500, 500, 5, 500}, down, 495, true},
        {"up near the maximum stops on it", {-500, 500, 5, 498}, up, 500, true},
        {"down near the minimum stops on it", {-500, 500, 5, -498}, down, -500, true},
        {"step wider than the range", {0, 3, 10, 1}, up, 3, true},
        {"negative step still goes up", {0, 100, -5, 50}, up, 55, true},
        {"zero step does nothing", {0, 100, 0, 50}, up, 50, false},
        {"reversed range: up goes towards the maximum", {100, 0, 10, 50}, up, 40, true},
        {"reversed range: down goes towards the minimum", {100, 0, 10, 50}, down, 60, true},
        {"no 16-bit wrap at the top", {-32768, 32767, 1000, 32000}, up, 32767, true},
        {"no 16-bit wrap at the bottom", {-32768, 32767, 1000, -32000}, down, -32768, true},
        {"largest step", {-32768, 32767, INT_MAX, 0}, up, 32767, true},
        {"most negative step", {-32768, 32767, INT_MIN, 0}, down, -32768, true},
    };
    // Each of the 18 rows runs once by mouse and once by key, 36 in all. The prefix keeps the two
    // names apart.
    for (Input input : {Input::Mouse, Input::Key}) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", input == Input::Mouse ? "mouse" : "key", row.name)
                << input << row.range << row.arrow << row.expected << row.reports;
        }
    }
}

void UpDownTest::arrowMovesAndReports() {
    QFETCH(Input, input);
    QFETCH(Range, range);
    QFETCH(UpDownArrow, arrow);
    QFETCH(int, expected);
    QFETCH(bool, reports);

    configure(*upDown_, range);
    const int before = upDown_->position();
    QSignalSpy spy(upDown_, &UpDown::Click);
    QList<int> positionsSeen;
    // Runs inside the signal, so it records what a handler would read: the position must already
    // be the new one when Click is emitted.
    connect(upDown_, &UpDown::Click, this, [&] { positionsSeen.append(upDown_->position()); });

    // The control acts on the press and does nothing more on the release.
    if (input == Input::Mouse) {
        mouse_input::Press(upDown_, centreOf(*upDown_, arrow));
    } else {
        upDown_->setFocus();
        QTest::keyPress(upDown_, arrow == UpDownArrow::Up ? Qt::Key_Up : Qt::Key_Down);
    }
    // Checked before the release, so a control that acted only on the release would fail here.
    QCOMPARE(upDown_->position(), expected);
    if (reports) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QObject*>(), static_cast<QObject*>(upDown_));
        QCOMPARE(arrowOf(spy.at(0)), arrow);
        QCOMPARE(positionsSeen, QList<int>{expected});
    } else {
        // A press that cannot move the position is not reported at all, so a handler never sees a
        // click without a change.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(upDown_->position(), before);
    }

    if (input == Input::Mouse)
        mouse_input::Release(upDown_, centreOf(*upDown_, arrow));
    else
        QTest::keyRelease(upDown_, arrow == UpDownArrow::Up ? Qt::Key_Up : Qt::Key_Down);
    // The count and the position must be the same as after the press.
    QCOMPARE(spy.count(), reports ? 1 : 0);
    QCOMPARE(upDown_->position(), expected);
}

void UpDownTest::settingPositionClampsSilently_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the range") << Range{-500, 500, 5, 0} << 225 << 225;
    QTest::newRow("same position") << Range{-500, 500, 5, 225} << 225 << 225;
    // 498 is no multiple of the step of 5, yet it is kept: the increment governs the arrows, not
    // positions set from code.
    QTest::newRow("off the step grid") << Range{-500, 500, 5, 0} << 498 << 498;
    QTest::newRow("below the minimum") << Range{-500, 500, 5, 0} << -501 << -500;
    QTest::newRow("above the maximum") << Range{-500, 500, 5, 0} << 300000 << 500;
    // The larger limit caps the value even when it is the minimum, so 150 becomes 100.
    QTest::newRow("reversed range") << Range{100, 0, 1, 50} << 150 << 100;
    QTest::newRow("16-bit top") << Range{-32768, 32767, 1, 0} << 32768 << 32767;
    QTest::newRow("16-bit bottom") << Range{-32768, 32767, 1, 0} << -32769 << -32768;
    QTest::newRow("far beyond 16 bits") << Range{-32768, 32767, 1, 0} << INT_MIN << -32768;
}

void UpDownTest::settingPositionClampsSilently() {
    QFETCH(Range, range);
    QFETCH(int, requested);
    QFETCH(int, expected);

    configure(*upDown_, range);
    // Watched only from here on, so the one call under test is what must stay silent.
    QSignalSpy spy(upDown_, &UpDown::Click);
    upDown_->setPosition(requested);
    QCOMPARE(upDown_->position(), expected);
    QCOMPARE(spy.count(), 0);
}

void UpDownTest::rangeChangeKeepsPositionInside_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expectedMinimum");
    QTest::addColumn<int>("expectedMaximum");
    QTest::addColumn<int>("expectedPosition");

    QTest::newRow("raised minimum pulls the position up")
        << Range{0, 100, 1, 10} << QByteArray("minimum") << 20 << 20 << 100 << 20;
    QTest::newRow("lowered maximum pulls the position down")
        << Range{0, 100, 1, 90} << QByteArray("maximum") << 50 << 0 << 50 << 50;
    QTest::newRow("wider range leaves the position")
        << Range{0, 100, 1, 50} << QByteArray("minimum") << -500 << -500 << 100 << 50;
    // A limit outside the 16-bit range is itself cut, -100000 to -32768, and the position of 50
    // stays since it is still inside.
    QTest::newRow("minimum limited to 16 bits")
        << Range{0, 100, 1, 50} << QByteArray("minimum") << -100000 << -32768 << 100 << 50;
    QTest::newRow("maximum limited to 16 bits")
        << Range{0, 100, 1, 50} << QByteArray("maximum") << 100000 << 0 << 32767 << 50;
}

void UpDownTest::rangeChangeKeepsPositionInside() {
    QFETCH(Range, range);
    QFETCH(QByteArray, property);
    QFETCH(int, value);
    QFETCH(int, expectedMinimum);
    QFETCH(int, expectedMaximum);
    QFETCH(int, expectedPosition);

    configure(*upDown_, range);
    QSignalSpy spy(upDown_, &UpDown::Click);
    // Through the property, as a form built from a .ui file may do.
    QVERIFY(upDown_->setProperty(property.constData(), value));
    // Both limits are read back, because setting one must leave the other alone; the position may
    // move, but only to stay inside.
    QCOMPARE(upDown_->property("minimum").toInt(), expectedMinimum);
    QCOMPARE(upDown_->property("maximum").toInt(), expectedMaximum);
    QCOMPARE(upDown_->property("position").toInt(), expectedPosition);
    // A position pulled in by a new limit is no click, so handlers are not called for it.
    QCOMPARE(spy.count(), 0);
}

void UpDownTest::heldArrowRepeats() {
    configure(*upDown_, {0, 1000, 1, 0});
    QSignalSpy spy(upDown_, &UpDown::Click);

    mouse_input::Press(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    // The first click comes from the press itself, so three prove at least two repeats by the
    // timer.
    QVERIFY(repeatedUntil([&] { return spy.count() >= 3; }));
    mouse_input::Release(upDown_, centreOf(*upDown_, UpDownArrow::Up));

    QVERIFY(!held(*upDown_));
    // How many repeats came depends on timing, so the count is taken after the release and must
    // then stand still.
    const int clicks = int(spy.count());
    waitSeveralRepeats(*upDown_);
    QCOMPARE(spy.count(), clicks);
    // Starting at 0 with a step of 1, the position equals the number of clicks, so no step went
    // unreported or was reported twice.
    QCOMPARE(upDown_->position(), clicks);
    for (const QList<QVariant>& click : spy)
        QCOMPARE(arrowOf(click), UpDownArrow::Up);
}

void UpDownTest::heldArrowRepeatsUpToItsLimitOnly() {
    configure(*upDown_, {0, 10, 3, 0});
    QSignalSpy spy(upDown_, &UpDown::Click);
    QList<int> positionsSeen;
    connect(upDown_, &UpDown::Click, this, [&] { positionsSeen.append(upDown_->position()); });

    mouse_input::Press(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    QVERIFY(repeatedUntil([&] { return upDown_->position() == 10; }));
    // The last step is shortened from 3 to 1 to land on the limit, and it is reported like the
    // others.
    QCOMPARE(positionsSeen, (QList<int>{3, 6, 9, 10}));
    mouse_input::Release(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    QCOMPARE(spy.count(), 4);
}

void UpDownTest::holdEnds_data() {
    QTest::addColumn<HoldEnd>("end");
    // Set on the spinner in place of its own policy, so that the ways to end a hold are tried with
    // and without focus.
    QTest::addColumn<Qt::FocusPolicy>("policy");
    QTest::newRow("release") << HoldEnd::Release << Qt::StrongFocus;
    QTest::newRow("mouse moves off the spinner") << HoldEnd::MoveOff << Qt::StrongFocus;
    QTest::newRow("mouse moves onto the other arrow")
        << HoldEnd::MoveToOtherArrow << Qt::StrongFocus;
    QTest::newRow("focus moves to another control") << HoldEnd::FocusElsewhere << Qt::StrongFocus;
    QTest::newRow("another window becomes active") << HoldEnd::OtherWindowActive << Qt::StrongFocus;
    QTest::newRow("spinner disabled") << HoldEnd::Disable << Qt::StrongFocus;
    QTest::newRow("spinner hidden") << HoldEnd::Hide << Qt::StrongFocus;
    // Without focus there is no focus change to end the hold on the way.
    QTest::newRow("spinner without focus disabled") << HoldEnd::Disable << Qt::NoFocus;
    QTest::newRow("spinner without focus hidden") << HoldEnd::Hide << Qt::NoFocus;
    QTest::newRow("spinner without focus, another window active")
        << HoldEnd::OtherWindowActive << Qt::NoFocus;
}

void UpDownTest::holdEnds() {
    QFETCH(HoldEnd, end);
    QFETCH(Qt::FocusPolicy, policy);

    upDown_->setFocusPolicy(policy);
    // A click leaves the focus where it was; a spinner that can have it has it from the Tab key.
    if (policy != Qt::NoFocus)
        upDown_->setFocus(Qt::TabFocusReason);
    // Starts in the middle, with room for 500 steps either way, so that no limit ends the hold in
    // place of the event being tested.
    configure(*upDown_, {0, 1000, 1, 500});
    QSignalSpy spy(upDown_, &UpDown::Click);
    const QPoint up = centreOf(*upDown_, UpDownArrow::Up);
    QPoint pointer = up;
    // Declared outside the switch so that the second window stays open and active until the last
    // check.
    std::unique_ptr<QWidget> other;

    mouse_input::Press(upDown_, up);
    // Two clicks mean the timer has taken over; before that, the end of the press alone would be
    // tested and not the end of a repeat.
    QVERIFY(repeatedUntil([&] { return spy.count() >= 2; }));
    switch (end) {
    case HoldEnd::Release:
        mouse_input::Release(upDown_, up);
        break;
    case HoldEnd::MoveOff:
        // 20 pixels beyond the right edge at the same height, so it is leaving the spinner that
        // counts and not a change of arrow.
        pointer = QPoint(upDown_->width() + 20, up.y());
        mouse_input::Move(upDown_, pointer);
        break;
    case HoldEnd::MoveToOtherArrow:
        pointer = centreOf(*upDown_, UpDownArrow::Down);
        mouse_input::Move(upDown_, pointer);
        break;
    case HoldEnd::FocusElsewhere:
        edit_->setFocus(Qt::OtherFocusReason);
        break;
    case HoldEnd::OtherWindowActive:
        other = std::make_unique<QWidget>();
        other->setGeometry(window_->geometry().translated(0, window_->height() + 40));
        other->show();
        other->activateWindow();
        // Repeats may go on coming until the window is really active, which is why the clicks are
        // counted after the switch and not before it.
        QVERIFY(QTest::qWaitForWindowActive(other.get()));
        break;
    case HoldEnd::Disable:
        upDown_->setEnabled(false);
        break;
    case HoldEnd::Hide:
        upDown_->hide();
        break;
    }
    QVERIFY(!held(*upDown_));
    const int clicks = int(spy.count());
    // Holds only if every click went up. A pointer moved onto the down arrow must not start
    // stepping that one, which would lower the position.
    QCOMPARE(upDown_->position(), 500 + clicks);

    // Letting go of the button afterwards, where the pointer now is, is not a click of
    // either arrow.
    if (end == HoldEnd::MoveOff || end == HoldEnd::MoveToOtherArrow ||
        end == HoldEnd::FocusElsewhere)
        mouse_input::Release(upDown_, pointer);
    // Time enough for a timer left running to show itself as a further click.
    waitSeveralRepeats(*upDown_);
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(upDown_->position(), 500 + clicks);
}

void UpDownTest::doubleClickStepsTwice() {
    configure(*upDown_, {0, 100, 1, 50});
    QSignalSpy spy(upDown_, &UpDown::Click);

    // Through the window, so that the application turns the second press into a double-click
    // event the way it does for a real mouse; that event must still step.
    QWindow* window = window_->windowHandle();
    // The events go to the window, so the point is given in its coordinates: the spinner at (136,
    // 40) and its down arrow's middle at (12, 18) make (148, 58).
    const QPoint at = upDown_->mapTo(window_.get(), centreOf(*upDown_, UpDownArrow::Down));
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    // One click for each of the two presses, taking 50 to 48; a spinner that ignored the
    // double-click event would stop at 49.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(upDown_->position(), 48);
    QVERIFY(!held(*upDown_));
}

void UpDownTest::keysReachItThroughFocus() {
    configure(*upDown_, {-500, 500, 5, 0});
    QSignalSpy spy(upDown_, &UpDown::Click);
    QWindow* window = window_->windowHandle();

    // With the focus in the edit, the up key must not reach the spinner beside it.
    edit_->setFocus();
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(spy.count(), 0);

    QTest::keyClick(window, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), upDown_);
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(upDown_->position(), 5);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(upDown_->position(), -5);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(arrowOf(spy.at(0)), UpDownArrow::Up);
    QCOMPARE(arrowOf(spy.at(2)), UpDownArrow::Down);

    // A held key arrives as repeated presses; each one is an arrow click.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an automatic repeat, which a plain QTest key press
        // would not do.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    // Three repeats of 5 take -5 to 10, and their clicks add to the three before.
    QCOMPARE(upDown_->position(), 10);
    QCOMPARE(spy.count(), 6);
}

void UpDownTest::arrowClickLeavesTheFocusWhereItWas_data() {
    QTest::addColumn<UpDownArrow>("arrow");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    // The step makes the edit read "51", and the 7 typed afterwards lands behind it, giving "517".
    // Had the focus moved to the spinner, the text would still be "51".
    QTest::newRow("up") << UpDownArrow::Up << 51 << "517";
    QTest::newRow("down") << UpDownArrow::Down << 49 << "497";
}

void UpDownTest::arrowClickLeavesTheFocusWhereItWas() {
    QFETCH(UpDownArrow, arrow);
    QFETCH(int, position);
    QFETCH(QString, text);

    // The edit kept in step as the fog panel keeps it, with the user typing in it.
    configure(*upDown_, {0, 100, 1, 50});
    connect(upDown_, &UpDown::Click, edit_,
            [this] { edit_->setText(QString::number(upDown_->position())); });
    edit_->setFocus(Qt::MouseFocusReason);
    // Makes sure the edit had the focus to begin with, or the check after the click would mean
    // nothing.
    QCOMPARE(QApplication::focusWidget(), edit_);

    mouse_input::Click(upDown_, centreOf(*upDown_, arrow));
    QCOMPARE(upDown_->position(), position);
    QCOMPARE(QApplication::focusWidget(), edit_);
    // Typing goes on into the edit, where the arrow's step left its text.
    QTest::keyClick(window_->windowHandle(), Qt::Key_7, Qt::NoModifier);
    QCOMPARE(edit_->text(), text);
}

void UpDownTest::connectsByString_data() {
    QTest::addColumn<Qt::ConnectionType>("type");
    QTest::newRow("direct") << Qt::DirectConnection;
    // A queued call stores copies of its arguments until the event loop delivers them, so the
    // arrow's type has to be known to Qt's meta-type system.
    QTest::newRow("queued") << Qt::QueuedConnection;
}

void UpDownTest::connectsByString() {
    QFETCH(Qt::ConnectionType, type);

    configure(*upDown_, {-500, 500, 5, 0});
    ClickReceiver receiver;
    // Signatures given as text are matched at run time, so a mismatch does not stop the build; it
    // shows in the result checked here.
    QVERIFY(connect(upDown_, SIGNAL(Click(QObject*, platform::UpDownArrow)), &receiver,
                    SLOT(arrowClicked(QObject*, platform::UpDownArrow)), type));
    QSignalSpy spy(upDown_, SIGNAL(Click(QObject*, platform::UpDownArrow)));
    QVERIFY(spy.isValid());

    mouse_input::Click(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    // The queued call arrives only once events are processed, so the check is tried again until it
    // does; a direct one is there at once.
    QTRY_COMPARE(receiver.clicks.size(), 1);
    QCOMPARE(receiver.clicks.at(0).first, static_cast<QObject*>(upDown_));
    QCOMPARE(receiver.clicks.at(0).second, UpDownArrow::Up);
    QCOMPARE(receiver.positionsSeen, QList<int>{5});
    QCOMPARE(spy.count(), 1);
    QCOMPARE(arrowOf(spy.at(0)), UpDownArrow::Up);
}

class AutoConnected : public QWidget {
    Q_OBJECT
public:
    QList<UpDownArrow> arrows;

public slots:
    // The name is what makes the connection: on_, the child's object name, an underscore and the
    // signal's name. Renaming the slot or the child breaks it without a build error.
    void on_udFogStart_Click(QObject*, platform::UpDownArrow Button) { arrows.append(Button); }
};

void UpDownTest::connectsSlotsByName() {
    AutoConnected form;
    auto* upDown = new UpDown(&form);
    // Must be set before connectSlotsByName runs, which looks the child up by this name and makes
    // the connections just once.
    upDown->setObjectName("udFogStart");
    upDown->setGeometry(0, 0, 25, 24);
    QMetaObject::connectSlotsByName(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    mouse_input::Click(upDown, centreOf(*upDown, UpDownArrow::Up));
    mouse_input::Click(upDown, centreOf(*upDown, UpDownArrow::Down));
    // The order shows that each click arrived once and with its own arrow.
    QCOMPARE(form.arrows, (QList<UpDownArrow>{UpDownArrow::Up, UpDownArrow::Down}));
}

void UpDownTest::buildsFromUiFile() {
    UpDownForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    UpDown* start = form.ui.udFogStart;
    UpDown* end = form.ui.udFogEnd;
    QCOMPARE(start->size(), QSize(25, 24));
    // These differ from the starting values of a bare spinner, 0 to 100 in steps of 1, so they can
    // only have come from the .ui file.
    QCOMPARE(
        (QList<int>{start->minimum(), start->maximum(), start->increment(), start->position()}),
        (QList<int>{-500, 500, 5, 0}));
    QCOMPARE((QList<int>{end->minimum(), end->maximum(), end->increment(), end->position()}),
             (QList<int>{-1000, 1000, 5, 100}));

    mouse_input::Click(start, centreOf(*start, UpDownArrow::Up));
    // A single 5 means that the handler is connected exactly once and runs after the step from 0.
    QCOMPARE(form.startPositionsSeen, QList<int>{5});
}

void UpDownTest::pressAndLimitShowInTheDrawing_data() {
    QTest::addColumn<QString>("styleName");
    // One row for each style this Qt installation offers, so the number of rows depends on the
    // machine.
    for (const QString& name : QStyleFactory::keys())
        QTest::newRow(qPrintable(name)) << name;
}

void UpDownTest::pressAndLimitShowInTheDrawing() {
    QFETCH(QString, styleName);

    // Parented to the window so that it outlives the spinner drawn with it.
    QStyle* style = QStyleFactory::create(styleName);
    QVERIFY(style);
    style->setParent(window_.get());
    // A style set on a widget does not pass to its children, and the arrows draw themselves.
    upDown_->setStyle(style);
    for (QWidget* arrow : upDown_->findChildren<QWidget*>())
        arrow->setStyle(style);
    configure(*upDown_, {0, 100, 1, 50});
    // Drawn with the focus throughout, so that only the press differs.
    upDown_->setFocus();
    // The upper and lower halves of the 25 by 24 spinner laid out in init, compared separately; a
    // change of that size has to be followed here.
    const QRect upHalf(0, 0, 25, 12);
    const QRect downHalf(0, 12, 25, 12);
    // The picture to compare with, taken at 50, where neither arrow is at its limit.
    const QImage normal = upDown_->grab().toImage();

    mouse_input::Press(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    const QImage pressed = upDown_->grab().toImage();
    mouse_input::Release(upDown_, centreOf(*upDown_, UpDownArrow::Up));
    QVERIFY2(pressed.copy(upHalf) != normal.copy(upHalf), "pressed up arrow not drawn sunken");

    // Set from code, without another press, so the arrow's look changes because of the limit
    // alone.
    upDown_->setPosition(100);
    const QImage atMaximum = upDown_->grab().toImage();
    QVERIFY2(atMaximum.copy(upHalf) != normal.copy(upHalf), "up arrow at its limit looks usable");
    // The down arrow can still move, so its half must match the first picture pixel for pixel.
    QCOMPARE(atMaximum.copy(downHalf), normal.copy(downHalf));
}

QTEST_MAIN(UpDownTest)
#include "up_down_test.moc"
