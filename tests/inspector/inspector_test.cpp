// The inspector beside the main window, reached the way a user reaches it: the context menu
// on the view (right click, menu key), the shortcuts from every kind of control, the curve
// window opening beside the window and going again, and its curves following every fog that
// ApplyFog hands to OpenGL, and nothing else.

#include "display_input.h"
#include "file_dialog_answerer.h"
#include "inspector/fog_curve_window.h"
#include "inspector/placement.h"
#include "mouse_input.h"
#include "test_main.h"
#include "view/fog_commands.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using I = TMainFormInspector;

namespace {

QLineSeries* Series(inspector::FogCurveWindow* window, const char* name) {
    for (QAbstractSeries* series : window->chart()->series())
        if (series->objectName() == QLatin1String(name))
            return qobject_cast<QLineSeries*>(series);
    return nullptr;
}

} // namespace

class InspectorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void contextMenuOpensOverTheViewOnly_data();
    void contextMenuOpensOverTheViewOnly();
    void shortcutsWorkFromEveryControlAndCtrlCStaysTheEditsCopy_data();
    void shortcutsWorkFromEveryControlAndCtrlCStaysTheEditsCopy();
    void curveWindowOpensBesideTheWindowAndGoesAgain();
    void curvesAreRedrawnForEachApplyFogAndNothingElse();
    void curvesShowTheAppliedFog_data();
    void curvesShowTheAppliedFog();
    void nothingWatchesTheFramesWhileTheCurveWindowIsClosed();

private:
    inspector::Inspector& Inspector() { return I::inspector(*view_->form); }
    inspector::FogCurveWindow* OpenCurveWindow();
    void ClosePopups();

    std::unique_ptr<TestView> view_;
};

void InspectorTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    view_->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_->form.get()));
}

void InspectorTest::cleanup() {
    ClosePopups();
    if (Inspector().curveWindow() != nullptr)
        Inspector().curveWindow()->hide();
    view_->form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(view_->form.get()));
}

void InspectorTest::ClosePopups() {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        QCoreApplication::processEvents();
    }
}

inspector::FogCurveWindow* InspectorTest::OpenCurveWindow() {
    if (Inspector().curveWindow() == nullptr || !Inspector().curveWindow()->isVisible())
        Inspector().curveAction()->trigger();
    inspector::FogCurveWindow* window = Inspector().curveWindow();
    if (window != nullptr && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void InspectorTest::contextMenuOpensOverTheViewOnly_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("ours");
    QTest::newRow("right click on the view") << "right click"
                                             << "rbExp2" << true;
    QTest::newRow("right click beside the view") << "right click beside"
                                                 << "rbExp2" << false;
    QTest::newRow("menu key on a mode button") << "menu key"
                                               << "rbExp2" << true;
    QTest::newRow("menu key on the slider") << "menu key"
                                            << "tbFogDens" << true;
    QTest::newRow("menu key on a push button") << "menu key"
                                               << "btnColor" << true;
    // An edit has a menu of its own, as it has its own copy.
    QTest::newRow("menu key in an edit") << "menu key"
                                         << "edFogStart" << false;
}

void InspectorTest::contextMenuOpensOverTheViewOnly() {
    QFETCH(QString, how);
    QFETCH(QString, focus);
    QFETCH(bool, ours);
    TMainForm& form = *view_->form;
    auto* focused = form.findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Made by the X server, so the picture's own window lies in the way as it does for the
    // user.
    if (how == "right click")
        ClickOnDisplay(form.Screen->mapToGlobal(QPoint(60, 300)), 3);
    else if (how == "right click beside")
        ClickOnDisplay(form.DensityBox->mapToGlobal(QPoint(100, 10)), 3);
    else
        PressKeyOnDisplay(0xff67); // the menu key
    if (ours) {
        QTRY_VERIFY(Inspector().menu() != nullptr && Inspector().menu()->isVisible());
        QStringList entries;
        for (const QAction* action : Inspector().menu()->actions())
            entries << action->text() + " " + action->shortcut().toString();
        QCOMPARE(entries,
                 QStringList({"Nebelkurve F2", "Befehle kopieren Ctrl+Shift+C",
                              "Bild speichern … Ctrl+S", "Kurve speichern … Ctrl+Shift+S"}));
        if (how == "right click") {
            const QPoint at = form.Screen->mapToGlobal(QPoint(60, 300));
            QVERIFY((Inspector().menu()->geometry().topLeft() - at).manhattanLength() < 4);
        }
    } else {
        QTest::qWait(150);
        QVERIFY(Inspector().menu() == nullptr || !Inspector().menu()->isVisible());
    }
}

void InspectorTest::shortcutsWorkFromEveryControlAndCtrlCStaysTheEditsCopy_data() {
    QTest::addColumn<QString>("focus");
    for (const char* name : {"rbLinear", "edFogEnd", "udFogStart", "btnColor", "tbFogDens"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void InspectorTest::shortcutsWorkFromEveryControlAndCtrlCStaysTheEditsCopy() {
    QFETCH(QString, focus);
    TMainForm& form = *view_->form;
    auto* focused = form.findChild<QWidget*>(focus);
    QVERIFY(focused);
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QWindow* window = form.windowHandle();

    QTest::keyClick(window, Qt::Key_F2);
    QVERIFY(Inspector().curveWindow() != nullptr);
    QTRY_VERIFY(Inspector().curveWindow()->isVisible());
    QVERIFY(Inspector().curveAction()->isChecked());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(window, Qt::Key_F2);
    QTRY_VERIFY(!Inspector().curveWindow()->isVisible());
    QVERIFY(!Inspector().curveAction()->isChecked());

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(view::FogCommands(Inspector().applied())));

    QSignalSpy saves(Inspector().saveAction(), &QAction::triggered);
    // Ctrl+S only asks for the next frame here: no frame is drawn, so no dialog comes.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 1);
    QCOMPARE(I::frameObserver(form), &Inspector());
    // The frame it asked for: the dialog it brings is cancelled.
    FileDialogAnswerer cancel;
    view_->DrawFrame();
    QCOMPARE(I::frameObserver(form), nullptr);
    QTRY_COMPARE(cancel.answered, 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);

    // Plain Ctrl+C in an edit copies the edit's text, as it always did.
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), edit->text());
    }
}

void InspectorTest::curveWindowOpensBesideTheWindowAndGoesAgain() {
    TMainForm& form = *view_->form;
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Nebelkurve"));
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!window->isModal());
    QCOMPARE(window->parentWidget(), &form);
    // Beside the main window where the screen has room (the choice of side is the
    // placement test's), always on the screen, top edges level.
    const QRect available = form.screen()->availableGeometry();
    QCOMPARE(window->pos(),
             inspector::PlaceBeside(form.frameGeometry(), window->size(), available));
    QVERIFY(available.contains(window->geometry()));
    QCOMPARE(window->y(), form.frameGeometry().y());
    if (available.width() >= form.frameGeometry().right() + 8 + window->width())
        QVERIFY(!window->geometry().intersects(form.frameGeometry()));

    // Closing it as a window manager would hides it; the entry opens it again.
    window->close();
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!Inspector().curveAction()->isChecked());
    QCOMPARE(OpenCurveWindow(), window);
    QVERIFY(window->isVisible());
    Inspector().curveAction()->trigger();
    QVERIFY(!window->isVisible());
    // The main window kept its place and its controls.
    QCOMPARE(form.geometry().topLeft(), QPoint(226, 166));
    QCOMPARE(form.Screen->geometry(), QRect(8, 8, 440, 440));
}

void InspectorTest::curvesAreRedrawnForEachApplyFogAndNothingElse() {
    TMainForm& form = *view_->form;
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    form.rbExp2->setChecked(true);
    int redraws = window->redraws();

    for (int i = 0; i < 5; ++i)
        view_->DrawFrame();
    QCOMPARE(window->redraws(), redraws);

    form.rbLinear->click();
    QCOMPARE(window->redraws(), redraws + 1);
    QCOMPARE(I::fog(form).fogMode, GL_LINEAR);
    // A spinner click applies the fog twice: inside the edit's handler and after it.
    mouse_input::Click(form.udFogEnd, QPoint(form.udFogEnd->width() / 2, 3));
    QTRY_COMPARE(window->redraws(), redraws + 3);
    QCOMPARE(Inspector().applied().fogEnd, I::fog(form).fogEnd);

    // Text that is no number sets the field without telling OpenGL: the curve keeps what
    // OpenGL has.
    const float applied = Inspector().applied().fogEnd;
    form.edFogEnd->setText(QStringLiteral("1.5"));
    QCOMPARE(I::fog(form).fogEnd, 1.0f);
    QCOMPARE(window->redraws(), redraws + 3);
    QCOMPARE(Inspector().applied().fogEnd, applied);
    GLfloat end = 0;
    glGetFloatv(GL_FOG_END, &end);
    QCOMPARE(end, applied);
    form.edFogEnd->setText(QStringLiteral("10"));
    QCOMPARE(window->redraws(), redraws + 4);
    form.rbExp2->setChecked(true);
}

void InspectorTest::curvesShowTheAppliedFog_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("end");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("vanishing");
    QTest::addColumn<QString>("f");
    QTest::addColumn<double>("startMark");
    QTest::addColumn<double>("endMark");

    const QString none = QStringLiteral("Bis zur fernen Ebene (z = 100) bleibt f ≥ 1/255: "
                                        "nichts verschwindet ganz im Nebel.");
    QTest::newRow("default exp2") << int{GL_EXP2} << 0.0f << 10.0f
                                  << "GL_EXP2: f = e^-(d·z)², d = 0,35"
                                  << "unsichtbar ab z = 6,8 (f < 1/255)"
                                  << "0,332\t0\t0\t0\t0\t0\t0" << -1.0 << -1.0;
    QTest::newRow("exp") << int{GL_EXP} << 0.0f << 10.0f << "GL_EXP: f = e^-(d·z), d = 0,35"
                         << "unsichtbar ab z = 15,9 (f < 1/255)"
                         << "0,35\t0,061\t0,011\t0,002\t0\t0\t0" << -1.0 << -1.0;
    QTest::newRow("linear 0 to 10")
        << int{GL_LINEAR} << 0.0f << 10.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 0, e = 10"
        << "unsichtbar ab z = 10 (f < 1/255)"
        << "0,7\t0,2\t0\t0\t0\t0\t0" << 0.0 << 10.0;
    QTest::newRow("linear from a negative start")
        << int{GL_LINEAR} << -20.0f << 20.0f << "GL_LINEAR: f = (e − z)/(e − s), s = -20, e = 20"
        << "unsichtbar ab z = 19,9 (f < 1/255)"
        << "0,425\t0,3\t0,175\t0,05\t0\t0\t0" << -20.0 << 20.0;
    QTest::newRow("linear with start beyond end")
        << int{GL_LINEAR} << 20.0f << 10.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 20, e = 10"
        << none << "0\t0\t0,3\t0,8\t1\t1\t1" << 20.0 << 10.0;
    QTest::newRow("linear start = end")
        << int{GL_LINEAR} << 10.0f << 10.0f
        << "GL_LINEAR: s = e = 10, (e − z)/0 wird bei Mesa zu f = z − e" << none
        << "0\t0\t1\t1\t1\t1\t1" << 10.0 << 10.0;
    QTest::newRow("linear end beyond what the axis shows")
        << int{GL_LINEAR} << 0.0f << 500.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 0, e = 500"
        << none << "0,994\t0,984\t0,974\t0,964\t0,954\t0,944\t0,934" << 0.0 << 200.0;
}

void InspectorTest::curvesShowTheAppliedFog() {
    QFETCH(int, mode);
    QFETCH(float, start);
    QFETCH(float, end);
    QFETCH(QString, title);
    QFETCH(QString, vanishing);
    QFETCH(QString, f);
    QFETCH(double, startMark);
    QFETCH(double, endMark);
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    view_->SetFog({mode, 0.35f, start, end, {}});

    QCOMPARE(window->chart()->title(), title);
    QCOMPARE(window->vanishingText(), vanishing);
    QCOMPARE(window->cubeTableText(), "3\t8\t13\t18\t23\t28\t33\n" + f);
    // The current mode bold, the others thin; each runs over the whole view depth.
    for (const auto& [name, glMode] :
         {std::pair{"exp2", GL_EXP2}, std::pair{"exp", GL_EXP}, std::pair{"linear", GL_LINEAR}}) {
        QLineSeries* series = Series(window, name);
        QVERIFY(series);
        QCOMPARE(series->pen().widthF(), glMode == mode ? 3.0 : 1.0);
        QCOMPARE(series->points().front().x(), 0.0);
        QCOMPARE(series->points().back().x(), 100.0);
    }
    QScatterSeries* cubes = nullptr;
    for (QAbstractSeries* series : window->chart()->series())
        if (series->objectName() == QLatin1String("cubes"))
            cubes = qobject_cast<QScatterSeries*>(series);
    QVERIFY(cubes);
    QCOMPARE(cubes->count(), 7);
    QCOMPARE(cubes->name(), QStringLiteral("Würfel 1 … 7"));
    // Start and end stand on the axis, in linear fog only.
    QLineSeries* startSeries = Series(window, "start");
    QLineSeries* endSeries = Series(window, "end");
    QCOMPARE(startSeries->isVisible(), mode == GL_LINEAR);
    QCOMPARE(endSeries->isVisible(), mode == GL_LINEAR);
    if (mode == GL_LINEAR) {
        QCOMPARE(startSeries->points().front(), QPointF(startMark, 0.0));
        QCOMPARE(endSeries->points().front(), QPointF(endMark, 0.0));
    }
}

void InspectorTest::nothingWatchesTheFramesWhileTheCurveWindowIsClosed() {
    TMainForm& form = *view_->form;
    // With the pointer over the view and the window closed, frames go unwatched.
    QTest::mouseMove(form.Screen, QPoint(220, 220));
    QTRY_VERIFY(QCursor::pos() == form.Screen->mapToGlobal(QPoint(220, 220)));
    QCOMPARE(I::frameObserver(form), nullptr);
    const int reads = Inspector().probeReads();
    for (int i = 0; i < 4; ++i)
        view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads);
    // Open, the probe reads once per frame while the pointer stays over the view.
    OpenCurveWindow();
    QTRY_COMPARE(I::frameObserver(form), &Inspector());
    for (int i = 0; i < 4; ++i)
        view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads + 4);
    Inspector().curveAction()->trigger();
    QCOMPARE(I::frameObserver(form), nullptr);
}

BRUMALIS_TEST_MAIN(InspectorTest)
#include "inspector_test.moc"
