// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fog panel's tests share: an open main window whose fog applications are counted,
// readers of what OpenGL holds, the input a user gives the panel's controls, and one check of
// a control, its fog field and OpenGL's value together.

#include "modal_answerer.h"
#include "test_view.h"

#include <GL/gl.h>
#include <QColor>
#include <QLineEdit>
#include <QObject>
#include <QTest>
#include <array>
#include <memory>

// How often the form applied its fog since the count was last set to 0: ApplyFog begins with
// the one glFogfv call the program makes, and the form's fog goes through entry points that
// count those.
extern int fogApplies;
const view::FogEntryPoints& CountingFogEntryPoints();

// Each test function gets a freshly opened window; the count starts at 0 once it is open.
class FogPanelTestBase : public QObject {
    Q_OBJECT

protected:
    TMainForm& form() { return *view_->form; }
    fog::FogState& fog() { return TMainFormTestAccess::fog(*view_->form); }
    TestView& testView() { return *view_; }
    // The fog applications that opening the window made.
    int appliesWhileOpening() const { return appliesWhileOpening_; }
    // Ends the window opened for this test function before its time.
    void closeTestView() { view_.reset(); }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<TestView> view_;
    int appliesWhileOpening_ = -1;
};

GLfloat GlFogf(GLenum parameter);
GLint GlFogMode();
using Rgba = std::array<GLfloat, 4>;
Rgba GlFogColor();
Rgba Components(const fog::TFogColor& color);

// One fog value everywhere it shows at once: what its control shows, what the fog field holds
// and what OpenGL was handed.
#define COMPARE_CONTROL_FIELD_GL(shown, expectedShown, field, gl, expected)                        \
    do {                                                                                           \
        QCOMPARE(shown, expectedShown);                                                            \
        QCOMPARE(field, expected);                                                                 \
        QCOMPARE(gl, expected);                                                                    \
    } while (false)

enum class Range { Start, End };
Q_DECLARE_METATYPE(Range)

// The edit, the spinner and the fog value that one side of the range box keeps in step.
struct RangePair {
    QLineEdit* edit;
    platform::UpDown* spinner;
    float fog::FogState::*value;
    GLenum parameter;
};
RangePair PairOf(TMainForm& form, Range range);

// The name of the one checked mode button; empty unless exactly one is checked.
QString CheckedModeButton(const TMainForm& form);

void ClickArrow(platform::UpDown* spinner, platform::UpDownArrow arrow);
void ClearEdit(QLineEdit* edit);
void ReplaceText(QLineEdit* edit, const QString& text);

// The colour button pressed, `colour` picked in the chooser and confirmed or (the colour a
// user tries and thinks better of) cancelled. Each returns the colour the chooser opened with.
QColor ConfirmColor(TMainForm& form, const QColor& color);
QColor CancelColor(TMainForm& form, const QColor& tried);
