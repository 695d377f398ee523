// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog_panel_fixture.h"

#include "mouse_input.h"
#include "typing.h"

#include <QRadioButton>
#include <limits>

// Gives the fog panel tests a fresh window each and the means to work its controls and read
// OpenGL's fog state back. The window gets entry points that count fog colour calls before passing
// them on, so a test can tell how often fog was applied. The readers query the current context, so
// they need the window that init() opened.
int fogApplies = 0;

namespace {

// The colour call stands for one application of the fog; other parameters pass through uncounted.
void CountingFogfv(GLenum pname, const GLfloat* params) {
    if (pname == GL_FOG_COLOR)
        ++fogApplies;
    glFogfv(pname, params);
}

} // namespace

const view::FogEntryPoints& CountingFogEntryPoints() {
    static const view::FogEntryPoints entryPoints{&glFogf, &CountingFogfv};
    return entryPoints;
}

void FogPanelTestBase::init() {
    // Counted from before the window exists, so whatever building it applies shows too.
    fogApplies = 0;
    view_ = std::make_unique<TestView>(CountingFogEntryPoints());
    // Without a context the panel would only be half tested, so that fails rather than skips.
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    // Opening's count is kept apart, so a test that applies fog once reads 1.
    appliesWhileOpening_ = fogApplies;
    fogApplies = 0;
}

void FogPanelTestBase::cleanup() {
    view_.reset();
}

GLfloat GlFogf(GLenum parameter) {
    // NaN equals nothing, so a query that fails to write cannot match an expected value.
    GLfloat value = std::numeric_limits<GLfloat>::quiet_NaN();
    glGetFloatv(parameter, &value);
    return value;
}

GLint GlFogMode() {
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    return mode;
}

Rgba GlFogColor() {
    Rgba color{-1, -1, -1, -1};
    glGetFloatv(GL_FOG_COLOR, color.data());
    return color;
}

Rgba Components(const fog::TFogColor& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

RangePair PairOf(TMainForm& form, Range range) {
    if (range == Range::Start)
        return {form.edFogStart, form.udFogStart, &fog::FogState::fogStart, GL_FOG_START};
    return {form.edFogEnd, form.udFogEnd, &fog::FogState::fogEnd, GL_FOG_END};
}

QString CheckedModeButton(const TMainForm& form) {
    QString checked;
    for (const QRadioButton* button : {form.rbExp2, form.rbExp, form.rbLinear}) {
        if (!button->isChecked())
            continue;
        // Two checked buttons give the same empty name as none, so either breaks a comparison with
        // a button's name.
        if (!checked.isEmpty())
            return {};
        checked = button->objectName();
    }
    return checked;
}

void ClickArrow(platform::UpDown* spinner, platform::UpDownArrow arrow) {
    // The upper half is the up arrow, the lower half the down arrow.
    const int y =
        arrow == platform::UpDownArrow::Up ? spinner->height() / 4 : spinner->height() * 3 / 4;
    // At a height of 20, the click lands at y 5 for up and 15 for down.
    mouse_input::Click(spinner, QPoint(spinner->width() / 2, y));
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

namespace {

QColor AnswerColorButton(TMainForm& form, const QColor& color, bool confirm) {
    const QColor openedWith = AnswerColorChooser(form.btnColor, color, confirm);
    // QVERIFY's bare return would not compile in a function returning a colour; this records the
    // failure and carries on.
    QTest::qVerify(openedWith.isValid(), "openedWith.isValid()", "no colour chooser came up",
                   __FILE__, __LINE__);
    return openedWith;
}

} // namespace

QColor ConfirmColor(TMainForm& form, const QColor& color) {
    return AnswerColorButton(form, color, true);
}

QColor CancelColor(TMainForm& form, const QColor& tried) {
    return AnswerColorButton(form, tried, false);
}
