// SPDX-License-Identifier: GPL-3.0-or-later
// "Weitere Nebelparameter" on the real main window: opened by its key, worked by the keyboard,
// each change in the view's OpenGL at once and in the copied commands; a control the driver
// cannot serve disabled with the reason.

#include "test_main.h"
#include "fog/fog_commands.h"
#include "inspector/further_fog_pane.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QScreen>
#include <QTest>

using I = TMainFormTestAccess;

namespace {

// The pane, wherever it is docked or floated.
inspector::FurtherFogPane* Pane() {
    // Each top-level widget is tested itself and then searched, because findChild looks only at
    // descendants. The result is null until a pane exists, and a hidden pane is still found, which
    // the hiding check depends on.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* pane = qobject_cast<inspector::FurtherFogPane*>(w))
            return pane;
        if (auto* pane = w->findChild<inspector::FurtherFogPane*>())
            return pane;
    }
    return nullptr;
}

// The window that holds it, as the window manager sees it.
QWidget* PaneWindow() {
    // Exposure, activation and frame geometry belong to the top-level window, not to the pane
    // inside it. The pane must exist before this is called.
    return Pane()->window();
}

// Finds a control by its object name, which for the radio buttons is the OpenGL constant's name.
// Without a pane, or without a match, the result is null, and most callers use it unchecked.
template <class T>
T* Child(const QString& name) {
    return Pane() ? Pane()->findChild<T*>(name) : nullptr;
}

// What the view's context holds now.
GLint ViewInteger(TestView& v, GLenum name) {
    v.DrawFrame(); // makes the view's context current and draws with what it has
    // A failed query leaves the variable untouched, so an enum the driver rejects reads as 0 and
    // matches none of the constants compared with it.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Moves the keyboard focus through the pane with Tab until `target` has it.
bool TabTo(QWidget* target) {
    // Each Tab goes to whatever holds the focus at that moment, since the previous one moved it.
    // The limit of 40 ends the search when the target is disabled or outside the tab order. Some
    // widget must already have the focus.
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Asked again because the loop also ends at its limit, with the focus elsewhere.
    return QApplication::focusWidget() == target;
}

} // namespace

class FurtherFogPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void itsKeyShowsItBesideTheMainWindowAndHidesIt();
    void eachControlReachesOpenGLAtOnceAndTheCommands();
    void theKeyboardWorksEveryControl();
    void whatTheDriverLacksIsDisabledWithTheReason();
    void labelsAreOpenGLsNamesAndNameTheControls();
};

// Qt Test runs this first and skips the other tests if it fails, so a display without OpenGL gives
// one clear message.
void FurtherFogPaneTest::initTestCase() {
    TestView v;
    QVERIFY2(v.Open(), "no OpenGL context on this display");
}

void FurtherFogPaneTest::itsKeyShowsItBesideTheMainWindowAndHidesIt() {
    TestView v;
    QVERIFY(v.Open());
    // The pane is created by the first key press, not together with the main window.
    QVERIFY(Pane() == nullptr);
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QVERIFY(Pane() != nullptr);
    // The window has to be on the screen before its frame geometry can be compared with the main
    // window's.
    QVERIFY(QTest::qWaitForWindowExposed(PaneWindow()));
    QTRY_VERIFY(Pane()->isVisible());
    // The title is carried by the pane's parent widget, so the pane has to sit inside one, docked
    // or floating.
    QCOMPARE(Pane()->parentWidget()->windowTitle(), QStringLiteral("Weitere Nebelparameter"));
    // Beside the main window, not over it.
    QTRY_VERIFY2(!PaneWindow()->frameGeometry().intersects(v.form->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 over %5,%6 %7x%8")
                                .arg(PaneWindow()->frameGeometry().x())
                                .arg(PaneWindow()->frameGeometry().y())
                                .arg(PaneWindow()->frameGeometry().width())
                                .arg(PaneWindow()->frameGeometry().height())
                                .arg(v.form->frameGeometry().x())
                                .arg(v.form->frameGeometry().y())
                                .arg(v.form->frameGeometry().width())
                                .arg(v.form->frameGeometry().height())));
    // All of it on the screen.
    QVERIFY(v.form->screen()->availableGeometry().contains(PaneWindow()->frameGeometry()));
    // The second press goes to the main window again. It hides the pane without destroying it, so
    // Pane() can still be dereferenced below.
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QTRY_VERIFY(!Pane()->isVisible());
}

void FurtherFogPaneTest::eachControlReachesOpenGLAtOnceAndTheCommands() {
    TestView v;
    QVERIFY(v.Open());
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(PaneWindow()));
    // The clipboard is emptied before each copy, so text left by an earlier step cannot satisfy a
    // later check.
    const auto copied = [&] {
        QGuiApplication::clipboard()->clear();
        I::inspector(*v.form).copyAction()->trigger();
        return QGuiApplication::clipboard()->text();
    };

    // The starting value is checked first, so the comparison after the click shows a real change.
    // ViewInteger draws a frame before it reads, so "at once" means no later than the next frame.
    QCOMPARE(ViewInteger(v, GL_FOG_DISTANCE_MODE_NV), GLint{GL_EYE_PLANE_ABSOLUTE_NV});
    Child<QRadioButton>(QStringLiteral("GL_EYE_RADIAL_NV"))->click();
    QCOMPARE(ViewInteger(v, GL_FOG_DISTANCE_MODE_NV), GLint{GL_EYE_RADIAL_NV});
    QVERIFY(copied().contains(QStringLiteral("glFogi(GL_FOG_DISTANCE_MODE_NV, GL_EYE_RADIAL_NV);")));

    QCOMPARE(ViewInteger(v, GL_FOG_HINT), GLint{GL_DONT_CARE});
    Child<QRadioButton>(QStringLiteral("GL_NICEST"))->click();
    QCOMPARE(ViewInteger(v, GL_FOG_HINT), GLint{GL_NICEST});
    QVERIFY(copied().contains(QStringLiteral("glHint(GL_FOG_HINT, GL_NICEST);")));

    Child<QRadioButton>(QStringLiteral("GL_FOG_COORD"))->click();
    QCOMPARE(ViewInteger(v, GL_FOG_COORD_SRC), GLint{GL_FOG_COORD});
    QVERIFY(copied().contains(QStringLiteral("glFogi(GL_FOG_COORD_SRC, GL_FOG_COORD);")));

    // The own clear colour is the frame's background.
    auto* withFog = Pane()->findChild<QCheckBox*>();
    // Found by type without a name, as is the check box above it: a second box or combo in the
    // pane could change which one the test gets.
    auto* color = Pane()->findChild<QComboBox*>();
    // The box starts checked, meaning the frame is cleared with the fog colour, and a colour of
    // its own can be chosen only once the box is unchecked.
    QVERIFY(!color->isEnabled());
    withFog->click();
    QVERIFY(color->isEnabled());
    color->setCurrentIndex(1); // Weiß
    const QImage frame = v.DrawFrame();
    QCOMPARE(probe::PixelAt(frame, 1, 1), (probe::Rgb{255, 255, 255}));
    QVERIFY(copied().contains(QStringLiteral("glClearColor(1.0f, 1.0f, 1.0f, 0.0f);")));

    // The slider counts whole degrees. Turning the eye by 30 turns the scene the opposite way, so
    // the copied command rotates by -30 about the y axis.
    Child<QSlider>(QStringLiteral("Blickrichtung"))->setValue(30);
    QCOMPARE(Pane()->extras().eyeTurnDegrees, 30.0f);
    QVERIFY(copied().contains(QStringLiteral("glRotatef(-30.0f, 0.0f, 1.0f, 0.0f);")));

    // Each step of the controls is what the window holds: the copied text says all of it.
    QCOMPARE(copied(), QString::fromStdString(
                           fog::FogCommands(I::fog(*v.form), Pane()->extras())));
}

void FurtherFogPaneTest::theKeyboardWorksEveryControl() {
    TestView v;
    QVERIFY(v.Open());
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(PaneWindow()));
    // Without an active window the application has no focus widget, and TabTo would have nothing
    // to send its keys to.
    PaneWindow()->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == PaneWindow());

    auto* slider = Child<QSlider>(QStringLiteral("Blickrichtung"));
    QVERIFY(TabTo(slider));
    // Right moves by the slider's single step and Page Up by its page step: with Qt's defaults, 0
    // + 1 + 10 gives the 11 degrees expected below.
    QTest::keyClick(slider, Qt::Key_Right);
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(Pane()->extras().eyeTurnDegrees, 11.0f);

    // "Auge vor" by its mnemonic.
    QTest::keyClick(Pane(), Qt::Key_V, Qt::AltModifier);
    // A mnemonic presses the button as a click would look: it comes a moment later.
    QTRY_COMPARE(Pane()->extras().eyeForward, inspector::FurtherFogPane::kEyeStep);

    // Tab enters an exclusive group at its checked button, and this one is checked at the start.
    // From there the arrow keys move the focus and the choice together.
    auto* plane = Child<QRadioButton>(QStringLiteral("GL_EYE_PLANE_ABSOLUTE_NV"));
    QVERIFY(TabTo(plane));
    QTest::keyClick(plane, Qt::Key_Down);
    QCOMPARE(Pane()->extras().distanceMode, fog::DistanceMode::EyePlane);
    // The first Down moved the focus to the next button, so this key goes to the focus widget and
    // no longer to `plane`.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(Pane()->extras().distanceMode, fog::DistanceMode::EyeRadial);

    auto* withFog = Pane()->findChild<QCheckBox*>();
    QVERIFY(TabTo(withFog));
    // Space toggles the box from its checked start, so clearing with the fog colour is now off.
    QTest::keyClick(withFog, Qt::Key_Space);
    QVERIFY(!Pane()->extras().clearWithFogColor);
    // What the pane holds is what the view's OpenGL has.
    QCOMPARE(ViewInteger(v, GL_FOG_DISTANCE_MODE_NV), GLint{GL_EYE_RADIAL_NV});
}

void FurtherFogPaneTest::whatTheDriverLacksIsDisabledWithTheReason() {
    TestView v;
    QVERIFY(v.Open());
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(PaneWindow()));
    // This driver has both.
    QVERIFY(Child<QRadioButton>(QStringLiteral("GL_EYE_RADIAL_NV"))->isEnabled());
    QVERIFY(Child<QRadioButton>(QStringLiteral("GL_FOG_COORD"))->isEnabled());

    // A made-up offer takes the place of the real driver's. Only these three fields are set; the
    // others keep their defaults, which the pane must read as both extensions lacking.
    view::FogExtrasOffer lacking;
    lacking.known = true;
    lacking.version = "1.3 Mesa";
    lacking.renderer = "ein alter Treiber";
    Pane()->ShowOffer(lacking);
    for (const char* name : {"GL_EYE_PLANE", "GL_EYE_RADIAL_NV", "GL_FOG_COORD"})
        QVERIFY2(!Child<QRadioButton>(QString::fromLatin1(name))->isEnabled(), name);
    // The default distance mode stays enabled even then, so the group keeps one choice that can be
    // made.
    QVERIFY(Child<QRadioButton>(QStringLiteral("GL_EYE_PLANE_ABSOLUTE_NV"))->isEnabled());
    QStringList texts;
    // Only visible labels count: a reason that is present but hidden would not reach the user.
    for (const QLabel* label : Pane()->findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    const QString all = texts.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("hat GL_NV_fog_distance nicht")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("weder OpenGL 1.4 noch EXT_fog_coord")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("ein alter Treiber")), qPrintable(all));
}

void FurtherFogPaneTest::labelsAreOpenGLsNamesAndNameTheControls() {
    TestView v;
    QVERIFY(v.Open());
    QTest::keyClick(v.form.get(), Qt::Key_F8);
    QVERIFY(QTest::qWaitForWindowExposed(PaneWindow()));
    QStringList radios;
    for (const QRadioButton* r : Pane()->findChildren<QRadioButton*>())
        radios << r->text();
    // The comparison covers order as well as text: three distance modes, three hints, then the two
    // coordinate sources. Adding or rearranging a radio button means changing this list.
    QCOMPARE(radios, (QStringList{"GL_EYE_PLANE_ABSOLUTE_NV", "GL_EYE_PLANE", "GL_EYE_RADIAL_NV",
                                  "GL_DONT_CARE", "GL_FASTEST", "GL_NICEST", "GL_FRAGMENT_DEPTH",
                                  "GL_FOG_COORD"}));
    QCOMPARE(Child<QSlider>(QStringLiteral("Blickrichtung"))->accessibleName(),
             QStringLiteral("Blickrichtung"));
    QVERIFY(!Pane()->findChild<QComboBox*>()->accessibleName().isEmpty());
    // The measured sentence on the hint names this driver.
    bool hintSaid = false;
    // Both words must stand in the same label; one in each of two labels does not count.
    for (const QLabel* label : Pane()->findChildren<QLabel*>())
        hintSaid = hintSaid || (label->text().contains(QStringLiteral("llvmpipe")) &&
                                label->text().contains(QStringLiteral("dasselbe")));
    QVERIFY(hintSaid);
}

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included here, after the
// class definition.
BRUMALIS_TEST_MAIN(FurtherFogPaneTest)
#include "further_fog_pane_test.moc"
