// SPDX-License-Identifier: GPL-3.0-or-later
// The inspector beside the main window, reached the way a user reaches it: the context menu
// on the view (right click, menu key), the shortcuts from every kind of control, the curve
// window opening beside the window and going again, and its curves following every fog that
// ApplyFog hands to OpenGL, and nothing else.

#include "display_input.h"
#include "display_server.h"
#include "file_dialog_answerer.h"
#include "inspector/fog_curve_window.h"
#include "inspector/label_layout.h"
#include "inspector/placement.h"
#include "mouse_input.h"
#include "test_main.h"
#include "typing.h"
#include "fog/fog_commands.h"
#include "view_probe.h"

#include <GL/gl.h>
#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QScatterSeries>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <memory>

using I = TMainFormTestAccess;

namespace {

QLineSeries* Series(inspector::FogCurveWindow* window, const char* name) {
    for (QAbstractSeries* series : window->chart()->series())
        if (series->objectName() == QLatin1String(name))
            return qobject_cast<QLineSeries*>(series);
    return nullptr;
}

// Counts the context menu requests the program has handled, from the click or the key that
// asked, whichever control took them.
class ContextMenuRequests : public QObject {
public:
    ContextMenuRequests() { QCoreApplication::instance()->installEventFilter(this); }
    int handled = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Counted on the next turn, once the request has been handled through and through.
        if (event->type() == QEvent::ContextMenu && watched->isWidgetType())
            QTimer::singleShot(0, this, [this] { ++handled; });
        return QObject::eventFilter(watched, event);
    }
};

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
    void placedOnceThenLeftWhereItIs();
    void curvesAreRedrawnForEachApplyFogAndNothingElse();
    void curvesShowTheAppliedFog_data();
    void curvesShowTheAppliedFog();
    void nothingWatchesTheFramesWhileTheCurveWindowIsClosed();
    void aDistanceThatIsNoNumberIsExplainedBesideTheCurve();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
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
    Inspector().window()->hide();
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
    if (!Inspector().window()->InFront(inspector::Inspector::kCurvePane))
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
    const ContextMenuRequests requests;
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
            if (!action->isSeparator())
                entries << action->text() + " " + action->shortcut().toString();
        QCOMPARE(entries, QStringList({"Nebelkurve F2", "Zeiger F7", "Befehle kopieren Ctrl+Shift+C",
                                       "Programm kopieren Ctrl+Shift+P", "Bild speichern … Ctrl+S",
                                       "Kurve speichern … Ctrl+Shift+S", "Shader-Nebel F3",
                                       "Shader kopieren Ctrl+Shift+G", "Weitere Nebelparameter F8",
                                       "Grundriss F4",
                                       "Standbild Pause",
                                       "Einzelschritt F6"}));
        if (how == "right click") {
            const QPoint at = form.Screen->mapToGlobal(QPoint(60, 300));
            QVERIFY((Inspector().menu()->geometry().topLeft() - at).manhattanLength() < 4);
        }
    } else {
        // The menu would open while the request is handled, so once it has been, it is not
        // going to.
        QTRY_VERIFY(requests.handled > 0);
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
                 QString::fromStdString(fog::FogCommands(Inspector().applied())));

    // The program it copies is the one of the frame drawn last, which the loop replaces by
    // the time the clipboard is read; fog_program_window_test checks the text.
    QSignalSpy programs(Inspector().programAction(), &QAction::triggered);
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(programs.count(), 1);

    QSignalSpy saves(Inspector().saveAction(), &QAction::triggered);
    // Ctrl+S only asks for the next frame here: no frame is drawn, so no dialog comes.
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(saves.count(), 1);
    QVERIFY(I::framesWatched(form));
    // The frame it asked for: the dialog it brings is cancelled.
    FileDialogAnswerer cancel;
    view_->DrawFrame();
    QVERIFY(!I::framesWatched(form));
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
    inspector::FogCurveWindow* curve = OpenCurveWindow();
    QVERIFY(curve);
    inspector::InspectorWindow* window = Inspector().window();
    QCOMPARE(curve->window(), window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Nebel-Inspektor"));
    QVERIFY(window->isWindow());
    // A window of the program like the main window, not one kept above it.
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(window->windowHandle()->transientParent(), nullptr);
    QVERIFY(!window->isModal());
    // Beside the main window, never over it, on the screen, and as large as it was placed:
    // nothing in it asked for more (the choice itself is the placement test's).
    const QRect available = form.screen()->availableGeometry();
    const std::optional<inspector::InspectorPlacement> placed =
        inspector::TestAccess(window).lastPlacement();
    QVERIFY(placed);
    QVERIFY(placed->side != inspector::Side::OverView);
    QTRY_COMPARE(window->frameGeometry(), placed->frame);
    QVERIFY(available.contains(window->frameGeometry()));
    QVERIFY(!window->frameGeometry().intersects(form.frameGeometry()));
    QVERIFY(window->minimumSizeHint().width() <= window->width());
    QVERIFY(window->minimumSizeHint().height() <= window->height());

    // Escape in it closes it, as a window manager's close does.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    PressKeyOnDisplay(0xff1b);
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!Inspector().curveAction()->isChecked());
    QCOMPARE(OpenCurveWindow(), curve);

    // Closing it as a window manager would hides it; the entry opens it again.
    window->close();
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(!Inspector().curveAction()->isChecked());
    QCOMPARE(OpenCurveWindow(), curve);
    QVERIFY(window->isVisible());
    QVERIFY(Inspector().curveAction()->isChecked());
    Inspector().curveAction()->trigger();
    QVERIFY(!window->isVisible());
    // The main window kept its place and its controls.
    QCOMPARE(form.geometry().topLeft(), QPoint(226, 166));
    QCOMPARE(form.Screen->geometry(), QRect(8, 8, 440, 440));
}

void InspectorTest::placedOnceThenLeftWhereItIs() {
    TMainForm& form = *view_->form;
    QVERIFY(OpenCurveWindow());
    inspector::InspectorWindow* window = Inspector().window();
    const QPoint laidOut = form.pos();
    const QPoint placed = window->pos();
    // The main window moved: the inspector window stays; the window manager and the user own
    // its place once it is shown.
    form.move(laidOut + QPoint(-40, -30));
    QTRY_COMPARE(form.pos(), laidOut + QPoint(-40, -30));
    QCOMPARE(window->pos(), placed);
    // Moved by someone else, it stays there, also after F2 twice.
    const QPoint chosen = window->pos() + QPoint(50, 20);
    MoveOnDisplay(window->winId(), chosen);
    QTRY_COMPARE(window->pos(), chosen);
    form.move(laidOut);
    QTRY_COMPARE(form.pos(), laidOut);
    Inspector().curveAction()->trigger();
    QVERIFY(!window->isVisible());
    QVERIFY(OpenCurveWindow());
    QTRY_COMPARE(window->pos(), chosen);
    QCOMPARE(form.pos(), laidOut);
}

void InspectorTest::curvesAreRedrawnForEachApplyFogAndNothingElse() {
    TMainForm& form = *view_->form;
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    form.rbExp2->setChecked(true);
    int redraws = inspector::TestAccess(window).redraws();

    for (int i = 0; i < 5; ++i)
        view_->DrawFrame();
    QCOMPARE(inspector::TestAccess(window).redraws(), redraws);

    form.rbLinear->click();
    QCOMPARE(inspector::TestAccess(window).redraws(), redraws + 1);
    QCOMPARE(I::fog(form).fogMode, GL_LINEAR);
    // A spinner click applies the fog twice: inside the edit's handler and after it.
    mouse_input::Click(form.udFogEnd, QPoint(form.udFogEnd->width() / 2, 3));
    QTRY_COMPARE(inspector::TestAccess(window).redraws(), redraws + 3);
    QCOMPARE(Inspector().applied().fogEnd, I::fog(form).fogEnd);

    // Text that is no number sets the field without telling OpenGL: the curve keeps what
    // OpenGL has.
    const float applied = Inspector().applied().fogEnd;
    form.edFogEnd->setText(QStringLiteral("1.5"));
    QCOMPARE(I::fog(form).fogEnd, 1.0f);
    QCOMPARE(inspector::TestAccess(window).redraws(), redraws + 3);
    QCOMPARE(Inspector().applied().fogEnd, applied);
    GLfloat end = 0;
    glGetFloatv(GL_FOG_END, &end);
    QCOMPARE(end, applied);
    form.edFogEnd->setText(QStringLiteral("10"));
    QCOMPARE(inspector::TestAccess(window).redraws(), redraws + 4);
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
    // Where the z axis ends: a quarter past where the fog changes, at least to 35.
    QTest::addColumn<double>("shownUpTo");

    const QString none = QStringLiteral("Bis zur fernen Ebene (z = 100) bleibt 255 · f ≥ ½: "
                                        "nichts verschwindet ganz im Nebel.");
    QTest::newRow("default exp2") << int{GL_EXP2} << 0.0f << 10.0f
                                  << "GL_EXP2: f = e^-(d·z)², d = 0,35"
                                  << "unsichtbar ab z = 7,2 (255 · f < ½)"
                                  << "0,332\t0,000\t0,000\t0,000\t0,000\t0,000\t0,000" << -1.0
                                  << -1.0 << 35.0;
    QTest::newRow("exp") << int{GL_EXP} << 0.0f << 10.0f << "GL_EXP: f = e^-(d·z), d = 0,35"
                         << "unsichtbar ab z = 17,9 (255 · f < ½)"
                         << "0,350\t0,061\t0,011\t0,002\t0,000\t0,000\t0,000" << -1.0 << -1.0
                         << 35.0;
    QTest::newRow("linear 0 to 10")
        << int{GL_LINEAR} << 0.0f << 10.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 0, e = 10"
        << "unsichtbar ab z = 10,0 (255 · f < ½)"
        << "0,700\t0,200\t0,000\t0,000\t0,000\t0,000\t0,000" << 0.0 << 10.0 << 35.0;
    QTest::newRow("linear from a negative start")
        << int{GL_LINEAR} << -20.0f << 20.0f << "GL_LINEAR: f = (e − z)/(e − s), s = -20, e = 20"
        << "unsichtbar ab z = 20,0 (255 · f < ½)"
        << "0,425\t0,300\t0,175\t0,050\t0,000\t0,000\t0,000" << -20.0 << 20.0 << 35.0;
    // Fog that clears with distance hides the near cubes, not the far ones.
    QTest::newRow("linear with start beyond end")
        << int{GL_LINEAR} << 20.0f << 10.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 20, e = 10"
        << "unsichtbar bis z = 10,0 (255 · f < ½)"
        << "0,000\t0,000\t0,300\t0,800\t1,000\t1,000\t1,000" << 20.0 << 10.0 << 35.0;
    QTest::newRow("linear from 12 to 5: the first cube is gone")
        << int{GL_LINEAR} << 12.0f << 5.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 12, e = 5"
        << "unsichtbar bis z = 5,0 (255 · f < ½)"
        << "0,000\t0,429\t1,000\t1,000\t1,000\t1,000\t1,000" << 12.0 << 5.0 << 35.0;
    QTest::newRow("linear start = end")
        << int{GL_LINEAR} << 10.0f << 10.0f
        << "GL_LINEAR: s = e = 10, OpenGL: f undefiniert, Mesa: f = z − e"
        << "unsichtbar bis z = 10,0 (255 · f < ½)"
        << "0,000\t0,000\t1,000\t1,000\t1,000\t1,000\t1,000" << 10.0 << 10.0 << 35.0;
    QTest::newRow("linear end beyond what the axis shows")
        << int{GL_LINEAR} << 0.0f << 500.0f << "GL_LINEAR: f = (e − z)/(e − s), s = 0, e = 500"
        << none << "0,994\t0,984\t0,974\t0,964\t0,954\t0,944\t0,934" << 0.0 << 200.0 << 200.0;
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
    QFETCH(double, shownUpTo);
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    view_->SetFog({mode, 0.35f, start, end, {}});

    // On one line or, where that would be cut, on two: the equation over its values.
    QCOMPARE(window->chart()->title().replace(QStringLiteral("<br>"), QStringLiteral(", ")), title);
    QCOMPARE(inspector::TestAccess(window).vanishingText(), vanishing);
    QCOMPARE(inspector::TestAccess(window).cubeTableText(),
             "3,0\t8,0\t13,0\t18,0\t23,0\t28,0\t33,0\n" + f);
    // The current mode bold, the others thin, each in a line of its own; each runs over the
    // whole view depth, while the axis shows where the fog changes, or all of it on request.
    QSet<Qt::PenStyle> styles;
    for (const auto& [name, glMode] :
         {std::pair{"exp2", GL_EXP2}, std::pair{"exp", GL_EXP}, std::pair{"linear", GL_LINEAR}}) {
        QLineSeries* series = Series(window, name);
        QVERIFY(series);
        QCOMPARE(series->pen().widthF() == 3.0, glMode == mode);
        styles.insert(series->pen().style());
        QCOMPARE(series->points().front().x(), 0.0);
        QCOMPARE(series->points().back().x(), 100.0);
    }
    QCOMPARE(styles.size(), 3);
    // The texts on the plot: inside it, off each other and off the current curve.
    QList<QRectF> texts;
    for (QGraphicsItem* item : window->chart()->childItems())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->isVisible())
            texts.append(text->mapRectToParent(text->boundingRect()));
    QVERIFY(texts.size() >= 7);
    QPolygonF current;
    if (QLineSeries* series = Series(window, mode == GL_EXP2  ? "exp2"
                                             : mode == GL_EXP ? "exp"
                                                              : "linear"))
        for (const QPointF& p : series->points())
            current.append(window->chart()->mapToPosition(p, series));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QVERIFY2(window->chart()->plotArea().contains(texts[i]), qPrintable(QString::number(i)));
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!texts[i].intersects(texts[j]),
                     qPrintable(QStringLiteral("%1, %2").arg(i).arg(j)));
        for (qsizetype k = 0; k + 1 < current.size(); ++k)
            QVERIFY2(!inspector::SegmentMeetsRect(current[k], current[k + 1], texts[i]),
                     qPrintable(QStringLiteral("text %1 on the curve").arg(i)));
    }
    QCOMPARE(window->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
    const auto axisEnd = [window] {
        return qobject_cast<QCategoryAxis*>(window->chart()->axes(Qt::Horizontal).value(0))->max();
    };
    QCOMPARE(axisEnd(), shownUpTo);
    inspector::TestAccess(window).wholeRangeBox()->setChecked(true);
    QCOMPARE(axisEnd(), std::max(shownUpTo, 100.0));
    inspector::TestAccess(window).wholeRangeBox()->setChecked(false);
    QCOMPARE(axisEnd(), shownUpTo);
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
    QVERIFY(!I::framesWatched(form));
    const int reads = Inspector().probeReads();
    for (int i = 0; i < 4; ++i)
        view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads);
    // Open, the probe reads the frames while the pointer stays over the view: each of them
    // with the cubes held, when every frame is one that something asked for.
    OpenCurveWindow();
    QTRY_VERIFY(I::framesWatched(form));
    Inspector().freezeAction()->setChecked(true);
    const int readsOpen = Inspector().probeReads();
    for (int i = 0; i < 4; ++i)
        view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), readsOpen + 4);
    Inspector().freezeAction()->setChecked(false);
    Inspector().curveAction()->trigger();
    QVERIFY(!I::framesWatched(form));
}

void InspectorTest::aDistanceThatIsNoNumberIsExplainedBesideTheCurve() {
    inspector::FogCurveWindow* window = OpenCurveWindow();
    QVERIFY(window);
    TMainForm& form = *view_->form;
    const auto retype = [](QLineEdit* edit, const QString& text) {
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        Type(edit, text);
    };
    // From the distances the window opens with, whatever the tests before left.
    retype(form.edFogStart, QStringLiteral("0"));
    retype(form.edFogEnd, QStringLiteral("10"));
    QCOMPARE(inspector::TestAccess(window).inputNoteText(), QString());

    // "3" goes to OpenGL; "3." and "3.5" are no numbers, and OpenGL keeps the 3.
    retype(form.edFogStart, QStringLiteral("3.5"));
    QCOMPARE(inspector::TestAccess(window).inputNoteText(),
             QStringLiteral("Start: »3.5« ist keine Zahl – OpenGL behält 3; Dezimalkomma: 3,5"));
    retype(form.edFogEnd, QStringLiteral("x"));
    QCOMPARE(inspector::TestAccess(window).inputNoteText(),
             QStringLiteral("Start: »3.5« ist keine Zahl – OpenGL behält 3; Dezimalkomma: 3,5\n"
                            "Ende: »x« ist keine Zahl – OpenGL behält 10"));
    // The panel itself says nothing and keeps what it was given.
    QCOMPARE(form.edFogStart->text(), QStringLiteral("3.5"));
    QCOMPARE(form.udFogStart->position(), 0);

    // Another control sends the fog again, the start the panel fell back to among it.
    form.tbFogDens->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.tbFogDens, Qt::Key_Right);
    QCOMPARE(inspector::TestAccess(window).inputNoteText(),
             QStringLiteral("Start: »3.5« ist keine Zahl – OpenGL behält 0; Dezimalkomma: 3,5\n"
                            "Ende: »x« ist keine Zahl – OpenGL behält 1"));

    retype(form.edFogStart, QStringLiteral("2,5"));
    retype(form.edFogEnd, QStringLiteral("10"));
    QCOMPARE(inspector::TestAccess(window).inputNoteText(), QString());
    QTest::keyClick(form.tbFogDens, Qt::Key_Left);
    retype(form.edFogStart, QStringLiteral("0"));
}

BRUMALIS_TEST_MAIN(InspectorTest)
#include "inspector_test.moc"
