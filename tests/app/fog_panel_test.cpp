// The fog control panel worked as a user works it: mouse and keys on the real widgets of the
// open window, each step checked against the controls, the fog fields and what OpenGL holds.

#include "error_box_watcher.h"
#include "inspector.h"
#include "recording_surface.h"
#include "test_main.h"
#include "typing.h"

#include <GL/gl.h>
#include <QColorDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <array>
#include <cmath>
#include <dlfcn.h>
#include <functional>
#include <limits>
#include <memory>

using I = TMainFormInspector;
using platform::UpDownArrow;

namespace {

// ApplyFog begins with the one glFogfv call the program makes, so counting those counts how
// often the fog was applied.
int fogApplies = 0;

} // namespace

// Defined here, the entry point sits between the program and the driver: the program's call
// binds to this definition at link time, which notes it and passes it on to OpenGL.
extern "C" void glFogfv(GLenum pname, const GLfloat* params) {
    using Fogfv = void (*)(GLenum, const GLfloat*);
    static const auto driver = reinterpret_cast<Fogfv>(dlsym(RTLD_NEXT, "glFogfv"));
    if (pname == GL_FOG_COLOR)
        ++fogApplies;
    driver(pname, params);
}

namespace {

enum class Range { Start, End };

// The edit, the spinner and the fog value that one side of the range box keeps in step.
struct RangePair {
    QLineEdit* edit;
    platform::UpDown* spinner;
    float view::FogState::*value;
    GLenum parameter;
};

RangePair PairOf(TMainForm& form, Range range) {
    if (range == Range::Start)
        return {form.edFogStart, form.udFogStart, &view::FogState::fogStart, GL_FOG_START};
    return {form.edFogEnd, form.udFogEnd, &view::FogState::fogEnd, GL_FOG_END};
}

GLfloat GlFogf(GLenum parameter) {
    GLfloat value = std::numeric_limits<GLfloat>::quiet_NaN();
    glGetFloatv(parameter, &value);
    return value;
}

GLint GlFogMode() {
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    return mode;
}

using Rgba = std::array<GLfloat, 4>;

Rgba GlFogColor() {
    Rgba color{-1, -1, -1, -1};
    glGetFloatv(GL_FOG_COLOR, color.data());
    return color;
}

Rgba Components(const view::TFogColor& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

void ClickArrow(platform::UpDown* spinner, UpDownArrow arrow) {
    // The upper half is the up arrow, the lower half the down arrow.
    const int y = arrow == UpDownArrow::Up ? spinner->height() / 4 : spinner->height() * 3 / 4;
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, y));
}

void ClearEdit(QLineEdit* edit) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
}

void ReplaceText(QLineEdit* edit, const QString& text) {
    ClearEdit(edit);
    Type(edit, text);
}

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
    option.upsideDown = slider->invertedAppearance() != (option.direction == Qt::RightToLeft);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle,
                                           slider);
}

// Answers the next modal colour chooser once it is up: notes the colour it opened with, lets
// `answer` pick a colour and close it.
class ColorDialogAnswer : public QObject {
public:
    explicit ColorDialogAnswer(std::function<void(QColorDialog*)> answer)
        : answer_(std::move(answer)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible())
                return;
            poll_.stop();
            openedWith = dialog->currentColor();
            answer_(dialog);
            answered = true;
        });
        poll_.start(10);
    }

    QColor openedWith;
    bool answered = false;

private:
    std::function<void(QColorDialog*)> answer_;
    QTimer poll_;
};

// Opens the colour dialog with the button, picks `picked` in it and confirms or cancels.
void AnswerColorDialog(TMainForm& form, const QColor& picked, bool confirm, QColor* openedWith) {
    ColorDialogAnswer answer([picked, confirm](QColorDialog* dialog) {
        dialog->setCurrentColor(picked);
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
    });
    QTest::mouseClick(form.btnColor, Qt::LeftButton);
    QVERIFY(answer.answered);
    if (openedWith != nullptr)
        *openedWith = answer.openedWith;
}

void ConfirmColor(TMainForm& form, const QColor& color, QColor* openedWith = nullptr) {
    AnswerColorDialog(form, color, true, openedWith);
}

// The colour a user picks and then thinks better of.
void CancelColor(TMainForm& form, const QColor& tried, QColor* openedWith = nullptr) {
    AnswerColorDialog(form, tried, false, openedWith);
}

QColor PixelOfNextFrame(TMainForm& form, RecordingSurface& surface, QPoint at) {
    const int side = qRound(form.Screen->width() * form.Screen->devicePixelRatioF());
    QImage frame;
    surface.beforeSwap = [&] { frame = ReadBackBuffer(side, side); };
    I::DrawScene(form);
    surface.beforeSwap = nullptr;
    if (frame.isNull())
        return {};
    // The frame's alpha is not part of the picture.
    return QColor(frame.pixelColor(at * form.Screen->devicePixelRatioF()).rgb());
}

QString ShownText(const QWidget* widget) {
    if (auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Range)

class FogPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initialControlsAgreeWithTheDefaultFog();
    void arrowClickStepsTheEditAndTheFog_data();
    void arrowClickStepsTheEditAndTheFog();
    void holdingAnArrowRepeatsAndKeepsTheEditInStep();
    void arrowAtItsLimitDoesNothing_data();
    void arrowAtItsLimitDoesNothing();
    void typedTextMovesSpinnerAndFog_data();
    void typedTextMovesSpinnerAndFog();
    void clearedEditFallsBackWithoutApplying_data();
    void clearedEditFallsBackWithoutApplying();
    void invalidEndReachesOpenGLWithTheNextChange_data();
    void invalidEndReachesOpenGLWithTheNextChange();
    void sliderKeysSetTheDensity_data();
    void sliderKeysSetTheDensity();
    void clickBesideTheThumbPagesTheDensity_data();
    void clickBesideTheThumbPagesTheDensity();
    void draggingTheSliderAppliesEveryStepAndOnceMoreAtTheEnd();
    void confirmedColourFogsAndClearsTheView_data();
    void confirmedColourFogsAndClearsTheView();
    void cancelledColourChangesNothing();
    void radioClicksApplyOnlyWhenTheModeChanges_data();
    void radioClicksApplyOnlyWhenTheModeChanges();
    void arrowKeysMoveTheModeBetweenRadioButtons_data();
    void arrowKeysMoveTheModeBetweenRadioButtons();
    void tabVisitsTheControlsInLayoutOrder_data();
    void tabVisitsTheControlsInLayoutOrder();
    void laidOutAsTheUserSeesIt_data();
    void laidOutAsTheUserSeesIt();
    void controlsStillWorkWhenTheViewNeverOpened();

private:
    TMainForm& form() { return *form_; }
    view::FogState& fog() { return I::fog(*form_); }

    std::unique_ptr<RecordingSurface> surface_;
    std::unique_ptr<TMainForm> form_;
};

void FogPanelTest::initTestCase() {
    fogApplies = 0;
    RecordingSurface surface;
    TMainForm form(surface);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY2(I::glReady(form), "no OpenGL context on this display");
    qInfo("GL_RENDERER: %s", glGetString(GL_RENDERER));
    // Opening the view applies the default fog once; if that went uncounted, every count
    // below would be meaningless.
    QVERIFY2(fogApplies == 1, "the program's fog calls do not pass through this test");
}

void FogPanelTest::init() {
    surface_ = std::make_unique<RecordingSurface>();
    form_ = std::make_unique<TMainForm>(*surface_);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // Without a context the panel would only be half tested, so that fails rather than skips.
    QVERIFY2(I::glReady(*form_), "no OpenGL context on this display");
    QVERIFY(QOpenGLContext::currentContext() != nullptr);
    fogApplies = 0;
}

void FogPanelTest::cleanup() {
    form_.reset();
    surface_.reset();
}

void FogPanelTest::initialControlsAgreeWithTheDefaultFog() {
    QVERIFY(form().rbExp2->isChecked());
    QVERIFY(!form().rbExp->isChecked());
    QVERIFY(!form().rbLinear->isChecked());
    QCOMPARE(fog().fogMode, GL_EXP2);
    QCOMPARE(GlFogMode(), GL_EXP2);

    QCOMPARE(form().edFogStart->text(), QStringLiteral("0"));
    QCOMPARE(form().udFogStart->position(), 0);
    QCOMPARE(fog().fogStart, 0.0f);
    QCOMPARE(GlFogf(GL_FOG_START), 0.0f);

    QCOMPARE(form().edFogEnd->text(), QStringLiteral("10"));
    QCOMPARE(form().udFogEnd->position(), 100);
    QCOMPARE(fog().fogEnd, 10.0f);
    QCOMPARE(GlFogf(GL_FOG_END), 10.0f);

    QCOMPARE(form().pnlColor->color(), QColor(Qt::black));
    QCOMPARE(form().ColorDialog->color(), QColor(Qt::black));
    QCOMPARE(Components(fog().fogColor), (Rgba{0, 0, 0, 0}));
    QCOMPARE(GlFogColor(), (Rgba{0, 0, 0, 0}));

    QCOMPARE(form().tbFogDens->value(), 35);
    QCOMPARE(form().lbFogDensity->text(), QStringLiteral("0,35"));
    QCOMPARE(fog().fogDensity, 0.35f);
    QCOMPARE(GlFogf(GL_FOG_DENSITY), 0.35f);

    // Opening the window is not a change of any control.
    QCOMPARE(fogApplies, 0);
    // The keyboard starts at the first tab stop, the checked mode.
    QTRY_COMPARE(QApplication::focusWidget(), form().rbExp2);
}

void FogPanelTest::arrowClickStepsTheEditAndTheFog_data() {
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
    QTest::newRow("start up once") << Range::Start << up << false << 1 << "0,5" << 5 << 0.5f << 2;
    QTest::newRow("end down once") << Range::End << down << false << 1 << "9,5" << 95 << 9.5f << 2;
    QTest::newRow("start below zero")
        << Range::Start << down << false << 1 << "-0,5" << -5 << -0.5f << 2;
    QTest::newRow("end up three times")
        << Range::End << up << false << 3 << "11,5" << 115 << 11.5f << 6;
    QTest::newRow("start up twice is a whole number")
        << Range::Start << up << false << 2 << "1" << 10 << 1.0f << 4;
    // The last clicks find the arrow at its limit and count for nothing.
    QTest::newRow("start down past its minimum")
        << Range::Start << down << false << 101 << "-50" << -500 << -50.0f << 200;
    QTest::newRow("end up past its maximum")
        << Range::End << up << false << 182 << "100" << 1000 << 100.0f << 360;
    QTest::newRow("start Up key") << Range::Start << up << true << 1 << "0,5" << 5 << 0.5f << 2;
    QTest::newRow("end Down key") << Range::End << down << true << 2 << "9" << 90 << 9.0f << 4;
}

void FogPanelTest::arrowClickStepsTheEditAndTheFog() {
    QFETCH(Range, range);
    QFETCH(UpDownArrow, arrow);
    QFETCH(bool, byKeyboard);
    QFETCH(int, clicks);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(int, applies);

    const RangePair pair = PairOf(form(), range);
    QSignalSpy stepped(pair.spinner, &platform::UpDown::Click);
    if (byKeyboard) {
        // The spinner follows its edit in the tab order.
        QTest::mouseClick(pair.edit, Qt::LeftButton);
        QTest::keyClick(pair.edit, Qt::Key_Tab);
        QTRY_VERIFY(pair.spinner->hasFocus());
        fogApplies = 0;
    }
    for (int i = 0; i < clicks; ++i) {
        if (byKeyboard)
            QTest::keyClick(pair.spinner, arrow == UpDownArrow::Up ? Qt::Key_Up : Qt::Key_Down);
        else
            ClickArrow(pair.spinner, arrow);
    }

    QCOMPARE(pair.edit->text(), text);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fog().*pair.value, value);
    QCOMPARE(GlFogf(pair.parameter), value);
    QCOMPARE(fogApplies, applies);
    QCOMPARE(stepped.size(), applies / 2);
}

void FogPanelTest::holdingAnArrowRepeatsAndKeepsTheEditInStep() {
    platform::UpDown* spinner = form().udFogStart;
    const QPoint upArrow(spinner->width() / 2, spinner->height() / 4);
    QTest::mousePress(spinner, Qt::LeftButton, {}, upArrow);
    QTRY_VERIFY(spinner->position() >= 15);
    QTest::mouseRelease(spinner, Qt::LeftButton, {}, upArrow);

    const int position = spinner->position();
    const float start = static_cast<float>(position / 10.0L);
    QCOMPARE(form().edFogStart->text(),
             QString::number(position / 10.0, 'g', 15).replace('.', ','));
    QCOMPARE(fog().fogStart, start);
    QCOMPARE(GlFogf(GL_FOG_START), start);
}

void FogPanelTest::arrowAtItsLimitDoesNothing_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    QTest::addColumn<UpDownArrow>("arrow");

    QTest::newRow("start at its maximum")
        << Range::Start << "50" << 500 << 50.0f << UpDownArrow::Up;
    QTest::newRow("start at its minimum")
        << Range::Start << "-50" << -500 << -50.0f << UpDownArrow::Down;
    QTest::newRow("end at its maximum") << Range::End << "100" << 1000 << 100.0f << UpDownArrow::Up;
    QTest::newRow("end at its minimum")
        << Range::End << "-100" << -1000 << -100.0f << UpDownArrow::Down;
    // A typed value beyond the range leaves the spinner at its end, and the fog at the value.
    QTest::newRow("start typed beyond its maximum")
        << Range::Start << "60" << 500 << 60.0f << UpDownArrow::Up;
    QTest::newRow("end typed far below its minimum")
        << Range::End << "-1e400" << -1000 << -std::numeric_limits<float>::infinity()
        << UpDownArrow::Down;
}

void FogPanelTest::arrowAtItsLimitDoesNothing() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(UpDownArrow, arrow);

    const RangePair pair = PairOf(form(), range);
    ReplaceText(pair.edit, typed);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fog().*pair.value, value);
    QCOMPARE(GlFogf(pair.parameter), value);

    fogApplies = 0;
    QSignalSpy stepped(pair.spinner, &platform::UpDown::Click);
    // A single click, then a double click near the arrow's outer edge.
    ClickArrow(pair.spinner, arrow);
    const QPoint edge(pair.spinner->width() / 2,
                      arrow == UpDownArrow::Up ? 1 : pair.spinner->height() - 2);
    QTest::mouseClick(pair.spinner, Qt::LeftButton, {}, edge);
    QTest::mouseDClick(pair.spinner, Qt::LeftButton, {}, edge);
    QTest::mouseRelease(pair.spinner, Qt::LeftButton, {}, edge);

    QCOMPARE(stepped.size(), 0);
    QCOMPARE(fogApplies, 0);
    QCOMPARE(pair.edit->text(), typed);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fog().*pair.value, value);
    QCOMPARE(GlFogf(pair.parameter), value);
}

void FogPanelTest::typedTextMovesSpinnerAndFog_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("value");
    // Whether the text as it stands after the last key reads as a number.
    QTest::addColumn<bool>("valid");

    const float infinity = std::numeric_limits<float>::infinity();
    QTest::newRow("2,25: 22.5 tenths round to even")
        << Range::Start << "2,25" << 22 << 2.25f << true;
    QTest::newRow("0,75: 7.5 tenths round to even") << Range::Start << "0,75" << 8 << 0.75f << true;
    QTest::newRow("-0,25: -2.5 tenths round to even")
        << Range::End << "-0,25" << -2 << -0.25f << true;
    QTest::newRow("3e1 is thirty") << Range::Start << "3e1" << 300 << 30.0f << true;
    QTest::newRow("3E-1 is three tenths") << Range::End << "3E-1" << 3 << 0.3f << true;
    QTest::newRow("spaces around a number") << Range::Start << "  3 " << 30 << 3.0f << true;
    QTest::newRow("leading plus") << Range::End << "+7,5" << 75 << 7.5f << true;
    QTest::newRow("fraction without integer digits") << Range::Start << ",5" << 5 << 0.5f << true;
    QTest::newRow("trailing separator") << Range::End << "5," << 50 << 5.0f << true;
    QTest::newRow("-, is negative zero") << Range::Start << "-," << 0 << -0.0f << true;
    QTest::newRow("exponent without digits") << Range::End << "3e" << 30 << 3.0f << true;
    QTest::newRow("1e400 is too big for a float")
        << Range::End << "1e400" << 1000 << infinity << true;
    QTest::newRow("1.5 in the end edit falls back") << Range::End << "1.5" << 10 << 1.0f << false;
    QTest::newRow("1.5 in the start edit falls back")
        << Range::Start << "1.5" << 0 << 0.0f << false;
    QTest::newRow("umlaut") << Range::Start << QStringLiteral("\u00e4") << 0 << 0.0f << false;
    QTest::newRow("sign alone") << Range::End << "-" << 10 << 1.0f << false;
    QTest::newRow("1e5000 overflows") << Range::Start << "1e5000" << 0 << 0.0f << false;
    QTest::newRow("thousands separator") << Range::End << "1.000" << 10 << 1.0f << false;
    QTest::newRow("two separators") << Range::Start << "1,2,3" << 0 << 0.0f << false;
}

void FogPanelTest::typedTextMovesSpinnerAndFog() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(float, value);
    QFETCH(bool, valid);

    const RangePair pair = PairOf(form(), range);
    ClearEdit(pair.edit);
    Type(pair.edit, typed.chopped(1));
    const GLfloat before = GlFogf(pair.parameter);
    fogApplies = 0;
    Type(pair.edit, typed.right(1));

    QCOMPARE(pair.edit->text(), typed);
    QCOMPARE(pair.spinner->position(), position);
    QCOMPARE(fog().*pair.value, value);
    QCOMPARE(std::signbit(fog().*pair.value), std::signbit(value));
    if (valid) {
        QCOMPARE(fogApplies, 1);
        QCOMPARE(GlFogf(pair.parameter), value);
    } else {
        // Quietly: no message, and OpenGL keeps what it had.
        QCOMPARE(fogApplies, 0);
        QCOMPARE(GlFogf(pair.parameter), before);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

void FogPanelTest::clearedEditFallsBackWithoutApplying_data() {
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("typedValue");
    QTest::addColumn<int>("fallbackPosition");
    QTest::addColumn<float>("fallbackValue");

    QTest::newRow("start") << Range::Start << "4,5" << 4.5f << 0 << 0.0f;
    QTest::newRow("end") << Range::End << "7" << 7.0f << 10 << 1.0f;
}

void FogPanelTest::clearedEditFallsBackWithoutApplying() {
    QFETCH(Range, range);
    QFETCH(QString, typed);
    QFETCH(float, typedValue);
    QFETCH(int, fallbackPosition);
    QFETCH(float, fallbackValue);

    const RangePair pair = PairOf(form(), range);
    ReplaceText(pair.edit, typed);
    QCOMPARE(GlFogf(pair.parameter), typedValue);

    fogApplies = 0;
    QTest::keyClick(pair.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pair.edit, Qt::Key_Backspace);

    QCOMPARE(pair.edit->text(), QString());
    QCOMPARE(pair.spinner->position(), fallbackPosition);
    QCOMPARE(fog().*pair.value, fallbackValue);
    QCOMPARE(fogApplies, 0);
    QCOMPARE(GlFogf(pair.parameter), typedValue);
}

namespace {
enum class NextChange { StartArrow, ModeRadio, DensityKey, ColourCancelled };
}
Q_DECLARE_METATYPE(NextChange)

void FogPanelTest::invalidEndReachesOpenGLWithTheNextChange_data() {
    QTest::addColumn<NextChange>("next");
    QTest::newRow("start arrow") << NextChange::StartArrow;
    QTest::newRow("mode radio button") << NextChange::ModeRadio;
    QTest::newRow("density key") << NextChange::DensityKey;
    QTest::newRow("colour dialog cancelled") << NextChange::ColourCancelled;
}

void FogPanelTest::invalidEndReachesOpenGLWithTheNextChange() {
    QFETCH(NextChange, next);

    // "10" becomes "1.5" without ever reading "1": the "0" is selected and typed over.
    QLineEdit* edit = form().edFogEnd;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    Type(edit, QStringLiteral(".5"));

    QCOMPARE(edit->text(), QStringLiteral("1.5"));
    QCOMPARE(form().udFogEnd->position(), 10);
    QCOMPARE(fog().fogEnd, 1.0f);
    QCOMPARE(fogApplies, 0);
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
    case NextChange::ColourCancelled:
        CancelColor(form(), Qt::red);
        break;
    }
    QVERIFY(fogApplies > 0);
    QCOMPARE(GlFogf(GL_FOG_END), 1.0f);
    QCOMPARE(edit->text(), QStringLiteral("1.5"));
    QCOMPARE(form().udFogEnd->position(), 10);
}

void FogPanelTest::sliderKeysSetTheDensity_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("density");

    const QList<int> toSeven{Qt::Key_Home,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                             Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("7 shows 0,07") << toSeven << 7 << "0,07" << 0.07f;
    QTest::newRow("100 shows 1") << QList<int>{Qt::Key_End} << 100 << "1" << 1.0f;
    QTest::newRow("0 shows 0") << QList<int>{Qt::Key_Home} << 0 << "0" << 0.0f;
    QTest::newRow("one step up") << QList<int>{Qt::Key_Right} << 36 << "0,36" << 0.36f;
    QTest::newRow("five steps down shows 0,3")
        << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left} << 30
        << "0,3" << 0.3f;
    QTest::newRow("no further than 100")
        << QList<int>{Qt::Key_End, Qt::Key_Right} << 100 << "1" << 1.0f;
    QTest::newRow("no further than 0")
        << QList<int>{Qt::Key_Home, Qt::Key_Left} << 0 << "0" << 0.0f;
}

void FogPanelTest::sliderKeysSetTheDensity() {
    QFETCH(QList<int>, keys);
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(float, density);

    platform::TrackBar* slider = form().tbFogDens;
    slider->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(slider->hasFocus());
    for (int key : keys) {
        fogApplies = 0;
        QTest::keyClick(slider, static_cast<Qt::Key>(key));
        // The key and the end of its action each report, even where the thumb cannot move.
        QVERIFY(fogApplies >= 1);
        QCOMPARE(form().lbFogDensity->text(),
                 QString::number(slider->value() / 100.0, 'g', 15).replace('.', ','));
    }

    QCOMPARE(slider->value(), position);
    QCOMPARE(form().lbFogDensity->text(), text);
    QCOMPARE(fog().fogDensity, density);
    QCOMPARE(GlFogf(GL_FOG_DENSITY), density);
}

void FogPanelTest::clickBesideTheThumbPagesTheDensity_data() {
    QTest::addColumn<bool>("rightOfThumb");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");

    QTest::newRow("right of the thumb") << true << 37 << "0,37";
    QTest::newRow("left of the thumb") << false << 33 << "0,33";
}

void FogPanelTest::clickBesideTheThumbPagesTheDensity() {
    QFETCH(bool, rightOfThumb);
    QFETCH(int, position);
    QFETCH(QString, text);

    platform::TrackBar* slider = form().tbFogDens;
    const QRect thumb = SliderHandle(slider);
    const QPoint beside(rightOfThumb ? (thumb.right() + slider->width()) / 2 : thumb.left() / 2,
                        thumb.center().y());
    QTest::mouseClick(slider, Qt::LeftButton, {}, beside);

    QCOMPARE(slider->value(), position);
    QCOMPARE(form().lbFogDensity->text(), text);
    QCOMPARE(fog().fogDensity, static_cast<float>(position / 100.0L));
    QCOMPARE(GlFogf(GL_FOG_DENSITY), fog().fogDensity);
}

void FogPanelTest::draggingTheSliderAppliesEveryStepAndOnceMoreAtTheEnd() {
    platform::TrackBar* slider = form().tbFogDens;
    const QRect thumb = SliderHandle(slider);
    QPoint at = thumb.center();
    QTest::mousePress(slider, Qt::LeftButton, {}, at);
    int lastValue = slider->value();
    int moved = 0;
    while (at.x() < slider->width() + 10) {
        at.rx() += 3;
        fogApplies = 0;
        QTest::mouseMove(slider, at);
        if (slider->value() != lastValue) {
            ++moved;
            QVERIFY(slider->value() > lastValue);
            QCOMPARE(fogApplies, 1);
            lastValue = slider->value();
        }
        QCOMPARE(form().lbFogDensity->text(),
                 QString::number(slider->value() / 100.0, 'g', 15).replace('.', ','));
        QCOMPARE(GlFogf(GL_FOG_DENSITY), static_cast<float>(slider->value() / 100.0L));
    }
    QVERIFY(moved > 5);
    QCOMPARE(slider->value(), 100);

    fogApplies = 0;
    QTest::mouseRelease(slider, Qt::LeftButton, {}, at);
    QCOMPARE(fogApplies, 1);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(form().lbFogDensity->text(), QStringLiteral("1"));
    QCOMPARE(fog().fogDensity, 1.0f);
    QCOMPARE(GlFogf(GL_FOG_DENSITY), 1.0f);
}

void FogPanelTest::confirmedColourFogsAndClearsTheView_data() {
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<Rgba>("fogColor");

    QTest::newRow("white") << QColor(Qt::white) << Rgba{1, 1, 1, 0};
    QTest::newRow("each channel its own")
        << QColor(0x33, 0x80, 0xCC) << Rgba{0.2f, static_cast<float>(0x80 / 255.0), 0.8f, 0};
    QTest::newRow("black again") << QColor(Qt::black) << Rgba{0, 0, 0, 0};
}

void FogPanelTest::confirmedColourFogsAndClearsTheView() {
    QFETCH(QColor, chosen);
    QFETCH(Rgba, fogColor);

    // Two background pixels: the centre, between the rows, and a corner.
    const QPoint centre(220, 220);
    const QPoint corner(3, 3);
    QCOMPARE(PixelOfNextFrame(form(), *surface_, centre), QColor(Qt::black));

    QColor openedWith;
    ConfirmColor(form(), chosen, &openedWith);
    QCOMPARE(openedWith, QColor(Qt::black));

    QCOMPARE(form().pnlColor->color(), chosen);
    QCOMPARE(form().ColorDialog->color(), chosen);
    QCOMPARE(Components(fog().fogColor), fogColor);
    QCOMPARE(GlFogColor(), fogColor);
    QCOMPARE(fogApplies, 1);

    QCOMPARE(PixelOfNextFrame(form(), *surface_, centre), chosen);
    QCOMPARE(PixelOfNextFrame(form(), *surface_, corner), chosen);
}

void FogPanelTest::cancelledColourChangesNothing() {
    const QColor kept(0x40, 0xA0, 0x10);
    const Rgba keptFog{static_cast<float>(0x40 / 255.0), static_cast<float>(0xA0 / 255.0),
                       static_cast<float>(0x10 / 255.0), 0};

    QColor openedWith;
    CancelColor(form(), Qt::white, &openedWith);
    QCOMPARE(openedWith, QColor(Qt::black));
    QCOMPARE(form().pnlColor->color(), QColor(Qt::black));
    QCOMPARE(form().ColorDialog->color(), QColor(Qt::black));
    QCOMPARE(GlFogColor(), (Rgba{0, 0, 0, 0}));

    ConfirmColor(form(), kept);
    QCOMPARE(GlFogColor(), keptFog);

    fogApplies = 0;
    CancelColor(form(), Qt::white, &openedWith);
    QCOMPARE(openedWith, kept);
    QCOMPARE(form().pnlColor->color(), kept);
    QCOMPARE(form().ColorDialog->color(), kept);
    QCOMPARE(Components(fog().fogColor), keptFog);
    QCOMPARE(GlFogColor(), keptFog);
    // The unchanged colour is applied once more.
    QCOMPARE(fogApplies, 1);
    QCOMPARE(PixelOfNextFrame(form(), *surface_, QPoint(220, 220)), kept);

    // What was tried and cancelled is not what the chooser opens with next time.
    CancelColor(form(), Qt::blue, &openedWith);
    QCOMPARE(openedWith, kept);
}

void FogPanelTest::radioClicksApplyOnlyWhenTheModeChanges_data() {
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("applies");

    QTest::newRow("the checked GL_EXP2 again") << QStringList{"rbExp2"} << GL_EXP2 << 0;
    QTest::newRow("GL_EXP") << QStringList{"rbExp"} << GL_EXP << 1;
    QTest::newRow("GL_LINEAR") << QStringList{"rbLinear"} << GL_LINEAR << 1;
    QTest::newRow("GL_LINEAR then GL_EXP2") << QStringList{"rbLinear", "rbExp2"} << GL_EXP2 << 2;
    QTest::newRow("GL_LINEAR twice") << QStringList{"rbLinear", "rbLinear"} << GL_LINEAR << 1;
    QTest::newRow("through all three")
        << QStringList{"rbExp", "rbLinear", "rbExp2", "rbExp"} << GL_EXP << 4;
}

void FogPanelTest::radioClicksApplyOnlyWhenTheModeChanges() {
    QFETCH(QStringList, clicked);
    QFETCH(int, mode);
    QFETCH(int, applies);

    for (const QString& name : clicked) {
        auto* button = form().findChild<QRadioButton*>(name);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
    }
    QCOMPARE(fog().fogMode, mode);
    QCOMPARE(GlFogMode(), mode);
    QCOMPARE(fogApplies, applies);
    QCOMPARE(form().rbExp2->isChecked(), mode == GL_EXP2);
    QCOMPARE(form().rbExp->isChecked(), mode == GL_EXP);
    QCOMPARE(form().rbLinear->isChecked(), mode == GL_LINEAR);
}

void FogPanelTest::arrowKeysMoveTheModeBetweenRadioButtons_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("applies");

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
    QTest::newRow("down past the bottom wraps to the top")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "rbExp2" << GL_EXP2 << 3;
}

void FogPanelTest::arrowKeysMoveTheModeBetweenRadioButtons() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, checked);
    QFETCH(int, mode);
    QFETCH(int, applies);

    // Clicking the checked button gives it the focus and changes nothing else.
    QTest::mouseClick(form().rbExp2, Qt::LeftButton);
    QTRY_VERIFY(form().rbExp2->hasFocus());
    QCOMPARE(fogApplies, 0);
    for (int key : keys)
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    auto* button = form().findChild<QRadioButton*>(checked);
    QVERIFY(button != nullptr);
    QVERIFY(button->isChecked());
    QVERIFY(button->hasFocus());
    QCOMPARE(fog().fogMode, mode);
    QCOMPARE(GlFogMode(), mode);
    QCOMPARE(fogApplies, applies);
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

void FogPanelTest::laidOutAsTheUserSeesIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // The command labels: an Arial-metric face in dark blue.
    QTest::addColumn<bool>("command");

    struct Row {
        const char* name;
        const char* parent;
        QRect geometry;
        QString text;
        int pixelSize;
        bool bold;
        bool italic;
        bool command;
    };
    const QString changeCaption = QStringLiteral("\u00c4ndern");
    const Row rows[] = {
        {"ModeBox", "TMainForm", {456, 8, 209, 97}, "Modus", 11, true, false, false},
        {"RangeBox", "TMainForm", {456, 112, 209, 129}, "Range", 11, true, false, false},
        {"ColorBox", "TMainForm", {456, 248, 209, 97}, "Farbe", 11, true, false, false},
        {"DensityBox", "TMainForm", {456, 352, 209, 97}, "Dichte", 11, true, false, false},
        {"lblModeCmd",
         "ModeBox",
         {8, 24, 176, 13},
         "glFogi (GL_FOG_MODE, Mode);",
         11,
         true,
         true,
         true},
        {"lblRangeCmd1",
         "RangeBox",
         {16, 24, 174, 13},
         "glFogf (GL_FOG_START, Start);",
         11,
         true,
         true,
         true},
        {"lblRangeCmd2",
         "RangeBox",
         {16, 80, 166, 13},
         "glFogf (GL_FOG_END, End);",
         11,
         true,
         true,
         true},
        {"lblColorCmd",
         "ColorBox",
         {8, 16, 188, 13},
         "glFogfv (GL_FOG_COLOR, Color);",
         11,
         true,
         true,
         true},
        {"lblDensityCmd",
         "DensityBox",
         {8, 24, 186, 13},
         "glFogf (GL_FOG_DENSITY,  Dens);",
         11,
         true,
         true,
         true},
        {"rbExp2", "ModeBox", {56, 40, 113, 17}, "GL_EXP2", 13, false, false, false},
        {"rbExp", "ModeBox", {56, 56, 113, 17}, "GL_EXP", 13, false, false, false},
        {"rbLinear", "ModeBox", {56, 72, 113, 17}, "GL_LINEAR", 13, false, false, false},
        {"Label1", "RangeBox", {24, 40, 35, 20}, "Start", 16, false, false, false},
        {"Label2", "RangeBox", {24, 96, 38, 20}, "Ende", 16, false, false, false},
        {"edFogStart", "RangeBox", {88, 40, 49, 24}, "0", 13, false, false, false},
        {"edFogEnd", "RangeBox", {88, 96, 49, 24}, "10", 13, false, false, false},
        {"btnColor", "ColorBox", {72, 40, 121, 41}, changeCaption, 16, false, false, false},
        {"lbFogDensity", "DensityBox", {168, 56, 31, 20}, "0,35", 16, false, false, false},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << QString(row.name) << QString(row.parent) << row.geometry
                                << row.text << row.pixelSize << row.bold << row.italic
                                << row.command;
    }
}

void FogPanelTest::laidOutAsTheUserSeesIt() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, command);

    auto* widget = form().findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(ShownText(widget), text);

    const QFontInfo font(widget->font());
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // Every character shows in the face actually used, "Ä" included.
    const QFontMetrics metrics(widget->font());
    for (QChar c : text)
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("missing glyph ") + c));

    if (command) {
        const QStringList arialMetric{"Arial", "Liberation Sans", "Arimo"};
        QVERIFY2(arialMetric.contains(font.family()), qPrintable(font.family()));
        // What the window shows there: text in the command colour, on the same face as the
        // group box just beside it, with no box of a colour of its own.
        const QColor ink(0x00, 0x40, 0x80);
        const QRect area(widget->mapTo(&form(), QPoint()), widget->size() + QSize(3, 0));
        const QImage shown = form().grab(area).toImage();
        bool inked = false;
        for (int y = 0; y < shown.height() && !inked; ++y)
            for (int x = 0; x < widget->width() && !inked; ++x)
                inked = shown.pixelColor(x, y) == ink;
        QVERIFY2(inked, "no pixel in the command colour");
        const int bottom = shown.height() - 1;
        QCOMPARE(shown.pixelColor(widget->width() - 1, bottom),
                 shown.pixelColor(shown.width() - 1, bottom));
    }
}

void FogPanelTest::controlsStillWorkWhenTheViewNeverOpened() {
    // Only this window, and no context current anywhere.
    form_.reset();
    surface_.reset();
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);

    ErrorBoxWatcher boxes;
    RecordingSurface surface;
    surface.FailAt(RecordingSurface::Step::CreateContext, 8);
    TMainForm form(surface);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(!I::glReady(form));
    QCOMPARE(QOpenGLContext::currentContext(), nullptr);
    const view::FogState& fog = I::fog(form);

    ClickArrow(form.udFogStart, UpDownArrow::Up);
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
