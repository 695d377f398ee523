// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the main window and of the fog curve window, through the
// toolkit's accessibility interfaces that the desktop's accessibility bus hands on: every
// control that takes the focus named by the label it shows, no button without a name, and the
// view named, with a description of the fog it shows that follows every change.

#include "fog_panel_fixture.h"
#include "inspector/fog_curve_window.h"
#include "fog_curve_window_test_access.h"
#include "test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QChartView>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using I = TMainFormTestAccess;

namespace {

// Qt creates the interface on first request, caches it and owns it, so callers keep the bare
// pointer and must not delete it.
QAccessibleInterface* AccessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under `root`, itself included, depth first.
QList<QAccessibleInterface*> TreeOf(QAccessibleInterface* root) {
    // A parent comes before its descendants, and siblings keep their order, which is what makes
    // "first" in FirstOfRole well defined. Neither `root` nor a child may be null, as both are
    // followed without a check.
    QList<QAccessibleInterface*> tree{root};
    for (int i = 0; i < root->childCount(); ++i)
        tree += TreeOf(root->child(i));
    return tree;
}

// One line for a failure message. The role is printed in hexadecimal, the way Qt's Role enum is
// written, so a push button reads as role 2b. An interface need not have a QObject behind it,
// hence the null branch.
QString Shown(QAccessibleInterface* node) {
    const QObject* object = node->object();
    return QStringLiteral("role %1 \"%2\" (%3)")
        .arg(QString::number(node->role(), 16), node->text(QAccessible::Name),
             object != nullptr
                 ? QStringLiteral("%1 %2").arg(
                       QString::fromLatin1(object->metaObject()->className()), object->objectName())
                 : QStringLiteral("no object"));
}

// The roles a user works with, each of which a screen reader announces by its name.
bool IsControl(QAccessible::Role role) {
    // A role left out here is ignored by UnnamedControls, so a new kind of control in a window has
    // to be added for its missing name to be noticed.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

// What a screen reader is told of a window's controls that have no name.
QStringList UnnamedControls(QWidget* window) {
    // Returns descriptions, not a count, so that a test can join them, compare with the empty
    // string and show each culprit in the failure. Hidden nodes are skipped, and a name made of
    // blanks counts as missing.
    QStringList unnamed;
    for (QAccessibleInterface* node : TreeOf(AccessibleOf(window))) {
        if (!node->state().invisible && IsControl(node->role()) &&
            node->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << Shown(node);
    }
    return unnamed;
}

// The widgets of a window on view that take the focus.
QList<QWidget*> FocusableWidgets(QWidget* window) {
    // The search goes through nested children but leaves out the window itself. isVisibleTo asks
    // whether a widget would show if the window did, so one hidden inside a hidden group is left
    // out too.
    QList<QWidget*> focusable;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window))
            focusable << widget;
    }
    return focusable;
}

// The name holds UTF-8, as "Ändern" needs, and is read with fromUtf8. The object name is plain
// ASCII, for which fromLatin1 is enough.
struct Control {
    const char* objectName;
    const char* name;
    QAccessible::Role role;
};

// The main window's focusable controls and what a screen reader calls them.
const Control kMainWindowControls[] = {
    {"rbExp2", "GL_EXP2", QAccessible::RadioButton},
    {"rbExp", "GL_EXP", QAccessible::RadioButton},
    {"rbLinear", "GL_LINEAR", QAccessible::RadioButton},
    {"edFogStart", "Start", QAccessible::EditableText},
    {"edFogEnd", "Ende", QAccessible::EditableText},
    {"btnColor", "Ändern", QAccessible::PushButton},
    {"tbFogDens", "Dichte", QAccessible::Slider},
};

// One user action per data row. The row carries just this value, and the switch in
// viewIsNamedAndDescribesTheFog performs the action.
enum class FogChange { None, LinearMode, TypedStart, EndArrow, DensityKey, Color };

// The first interface under `root` in that role, or null.
QAccessibleInterface* FirstOfRole(QAccessibleInterface* root, QAccessible::Role role) {
    // Searches in TreeOf's order, so an outer node wins over one nested in it with the same role.
    for (QAccessibleInterface* node : TreeOf(root))
        if (node->role() == role)
            return node;
    return nullptr;
}

// The menu that pops up once `open` has run, or null if none does within five seconds.
QMenu* MenuOpenedBy(const std::function<void()>& open) {
    // `open` has to return while the menu is still up, since the polling starts after it. Each
    // qWait runs the event loop, so a menu that pops up from a queued event is found as well.
    open();
    QElapsedTimer waited;
    waited.start();
    while (qobject_cast<QMenu*>(QApplication::activePopupWidget()) == nullptr &&
           waited.elapsed() < 5000)
        QTest::qWait(10);
    // Asked again because the loop also ends on the timeout. A popup that is no QMenu gives null
    // here too.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

// Lets QTest's addColumn and QFETCH carry the enum in a QVariant. The macro specialises a Qt
// template, so it has to stand outside any namespace, after the enum is complete.
Q_DECLARE_METATYPE(FogChange)

class AccessibleTreeTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order of declaration. One whose name ends in _data is no
    // test itself: it fills the table for the slot it is named after, which then runs once per
    // row.
    void everyFocusableControlIsListed();
    void controlsAreNamedByTheirLabels_data();
    void controlsAreNamedByTheirLabels();
    void spinnerArrowsAreNamedForTheirValue_data();
    void spinnerArrowsAreNamedForTheirValue();
    void noControlIsUnnamed();
    void viewIsNamedAndDescribesTheFog_data();
    void viewIsNamedAndDescribesTheFog();
    void curveWindowControlsAreNamed();
    void curveDescriptionIsPlainTextWhereTheTitleBreaks();
    void densityIsSpokenAsThePanelShowsIt_data();
    void densityIsSpokenAsThePanelShowsIt();
    void aReaderCanSetTheDensity();
    void shiftF10OpensTheMenuTheMenuKeyOpens_data();
    void shiftF10OpensTheMenuTheMenuKeyOpens();
    void cubeTableIsATableWithHeadings();
    void curveWindowHasNoEmptyOrUnnamedText();
    void probeReadoutIsReadAndFollowsTheProbe();
};

// Guards the table that the naming test walks. A new focusable control missing from
// kMainWindowControls fails here, as does a listed one that is hidden or no longer takes the
// focus.
void AccessibleTreeTest::everyFocusableControlIsListed() {
    QStringList listed;
    for (const Control& control : kMainWindowControls)
        listed << QString::fromLatin1(control.objectName);
    // Both lists are sorted because findChildren follows the object tree and the table has an
    // order of its own. Duplicates stay in, so they would show as a difference.
    listed.sort();
    QStringList focusable;
    for (const QWidget* widget : FocusableWidgets(&form()))
        focusable << widget->objectName();
    focusable.sort();
    QCOMPARE(focusable, listed);
}

void AccessibleTreeTest::controlsAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    for (const Control& control : kMainWindowControls) {
        // The object name doubles as the row's name, so a failure names the control directly.
        QTest::newRow(control.objectName) << QString::fromLatin1(control.objectName)
                                          << QString::fromUtf8(control.name) << control.role;
    }
}

void AccessibleTreeTest::controlsAreNamedByTheirLabels() {
    QFETCH(QString, objectName);
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);

    auto* widget = form().findChild<QWidget*>(objectName);
    QVERIFY(widget);
    QAccessibleInterface* node = AccessibleOf(widget);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), name);
    QCOMPARE(node->role(), role);
    // The toolkit's focus policy was checked in everyFocusableControlIsListed. This is the same
    // fact as the accessibility side reports it.
    QVERIFY(node->state().focusable);
}

void AccessibleTreeTest::spinnerArrowsAreNamedForTheirValue_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<Qt::ArrowType>("arrow");
    QTest::addColumn<QString>("name");
    // The first word of the expected name is the value's own label, and the test takes the
    // spinner's name from it: "Start erhöhen" gives "Start".
    QTest::newRow("start up") << "udFogStart" << Qt::UpArrow << "Start erhöhen";
    QTest::newRow("start down") << "udFogStart" << Qt::DownArrow << "Start verringern";
    QTest::newRow("end up") << "udFogEnd" << Qt::UpArrow << "Ende erhöhen";
    QTest::newRow("end down") << "udFogEnd" << Qt::DownArrow << "Ende verringern";
}

void AccessibleTreeTest::spinnerArrowsAreNamedForTheirValue() {
    QFETCH(QString, spinner);
    QFETCH(Qt::ArrowType, arrow);
    QFETCH(QString, name);

    auto* upDown = form().findChild<platform::UpDown*>(spinner);
    QVERIFY(upDown);
    // The spinner itself is named for its value as its edit is, not for the group.
    QCOMPARE(AccessibleOf(upDown)->text(QAccessible::Name), name.section(QLatin1Char(' '), 0, 0));
    // The two buttons are told apart by the direction of their arrow. If none matches, the pointer
    // stays null and the check after the loop fails.
    QToolButton* button = nullptr;
    for (QToolButton* child : upDown->findChildren<QToolButton*>()) {
        if (child->arrowType() == arrow)
            button = child;
    }
    QVERIFY(button);
    QAccessibleInterface* node = AccessibleOf(button);
    QCOMPARE(node->role(), QAccessible::PushButton);
    QCOMPARE(node->text(QAccessible::Name), name);
}

void AccessibleTreeTest::noControlIsUnnamed() {
    // Comparing text with text, instead of testing for an empty list, prints the unnamed controls
    // when this fails.
    QCOMPARE(UnnamedControls(&form()).join(QStringLiteral("; ")), QString());
}

void AccessibleTreeTest::viewIsNamedAndDescribesTheFog_data() {
    QTest::addColumn<FogChange>("change");
    QTest::addColumn<QString>("description");
    // The numbers in the rows have a decimal comma, as the panel shows them. Each row differs from
    // the default fog in the one value its action changes.
    const QString cubes = QStringLiteral("Vierzehn sich drehende Würfel im Nebel: ");
    QTest::newRow("default fog")
        << FogChange::None
        << cubes + "GL_EXP2, Dichte 0,35, Start 0, Ende 10, Farbe Rot 0, Grün 0, Blau 0";
    QTest::newRow("linear mode")
        << FogChange::LinearMode
        << cubes + "GL_LINEAR, Dichte 0,35, Start 0, Ende 10, Farbe Rot 0, Grün 0, Blau 0";
    QTest::newRow("typed start")
        << FogChange::TypedStart
        << cubes + "GL_EXP2, Dichte 0,35, Start 2,5, Ende 10, Farbe Rot 0, Grün 0, Blau 0";
    // One click on the arrow moves the end by a half, from 10 to 10,5.
    QTest::newRow("end arrow")
        << FogChange::EndArrow
        << cubes + "GL_EXP2, Dichte 0,35, Start 0, Ende 10,5, Farbe Rot 0, Grün 0, Blau 0";
    // One arrow key moves the slider by one position, which is 0,01 of density: 0,35 becomes 0,36.
    QTest::newRow("density key")
        << FogChange::DensityKey
        << cubes + "GL_EXP2, Dichte 0,36, Start 0, Ende 10, Farbe Rot 0, Grün 0, Blau 0";
    // ColorByte multiplies a component by 255 and rounds, so a green stored as about 0.50196 reads
    // 128 again and no float error reaches the text.
    QTest::newRow("colour")
        << FogChange::Color
        << cubes + "GL_EXP2, Dichte 0,35, Start 0, Ende 10, Farbe Rot 255, Grün 128, Blau 0";
}

void AccessibleTreeTest::viewIsNamedAndDescribesTheFog() {
    QFETCH(FogChange, change);
    QFETCH(QString, description);

    // The clicks and keys go to the widgets themselves, not to the fog's fields, so the
    // description changes only if the form's own handlers reach ApplyFog, which calls
    // DescribeView.
    switch (change) {
    case FogChange::None:
        // With no action, the text is the one InitFog left through ApplyFog when the view opened.
        break;
    case FogChange::LinearMode:
        QTest::mouseClick(form().rbLinear, Qt::LeftButton);
        break;
    case FogChange::TypedStart:
        ReplaceText(form().edFogStart, QStringLiteral("2,5"));
        break;
    case FogChange::EndArrow:
        ClickArrow(form().udFogEnd, platform::UpDownArrow::Up);
        break;
    case FogChange::DensityKey:
        form().tbFogDens->setFocus();
        QTest::keyClick(form().tbFogDens, Qt::Key_Right);
        break;
    case FogChange::Color:
        ConfirmColor(form(), QColor(255, 128, 0));
        break;
    }
    // The panel, and the picture's own window over it, which is what a reader finds there.
    QAccessibleInterface* panel = AccessibleOf(form().Screen);
    // DescribeView copies the name and description to the panel's direct child widgets. The count
    // is checked first because the loop below takes child 0.
    QCOMPARE(panel->childCount(), 1);
    for (QAccessibleInterface* view : {panel, panel->child(0)}) {
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Ansicht"));
        QCOMPARE(view->text(QAccessible::Description), description);
    }
}

void AccessibleTreeTest::curveWindowControlsAreNamed() {
    // This is a toggle, so the test relies on the window being closed before it. The pointer is
    // fetched afterwards for the same reason.
    I::inspector(form()).ToggleCurveWindow();
    QWidget* curve = I::inspector(form()).curveWindow();
    QVERIFY(curve);
    // UnnamedControls skips invisible nodes, so without this wait it could find nothing to
    // complain of simply because nothing was on screen yet.
    QVERIFY(QTest::qWaitForWindowExposed(curve));

    QCOMPARE(UnnamedControls(curve).join(QStringLiteral("; ")), QString());
    // A second pass by focus instead of role: a widget that takes the focus but has a role outside
    // IsControl's list, as a chart may, slips through the first.
    QStringList unnamedFocusable;
    for (QWidget* widget : FocusableWidgets(curve)) {
        QAccessibleInterface* node = AccessibleOf(widget);
        if (node->text(QAccessible::Name).trimmed().isEmpty())
            unnamedFocusable << Shown(node);
    }
    QCOMPARE(unnamedFocusable.join(QStringLiteral("; ")), QString());

    // The curve is described by the fog it shows, and follows it.
    auto* chart = curve->findChild<QChartView*>();
    QVERIFY(chart);
    QVERIFY2(chart->accessibleDescription().startsWith(QStringLiteral("GL_EXP2")),
             qPrintable(chart->accessibleDescription()));
    // The click goes to the main window, and the description is checked right after it without
    // waiting, so the curve has to follow within the handling of the click.
    QTest::mouseClick(form().rbLinear, Qt::LeftButton);
    QVERIFY2(chart->accessibleDescription().startsWith(QStringLiteral("GL_LINEAR")),
             qPrintable(chart->accessibleDescription()));
}

void AccessibleTreeTest::curveDescriptionIsPlainTextWhereTheTitleBreaks() {
    I::inspector(form()).ToggleCurveWindow();
    QWidget* curve = I::inspector(form()).curveWindow();
    QVERIFY(curve);
    QVERIFY(QTest::qWaitForWindowExposed(curve));
    auto* chart = curve->findChild<QChartView*>();
    QVERIFY(chart);
    // The pane in its narrow form and at its least width, as on a narrow screen.
    auto* pane = qobject_cast<inspector::FogCurveWindow*>(curve);
    // The least width belongs to the arrangement asked for, so it must be taken for the same one
    // that Arrange sets next.
    const int least = pane->ShapeOf(inspector::Arrangement::ChartAboveTable).least.width();
    pane->Arrange(inspector::Arrangement::ChartAboveTable);
    // The window takes the narrower size once the pane's new form has reached its layouts.
    const auto narrowed = [&] {
        // The pane sits inside a larger window, so the window is shrunk by the pane's excess. With
        // a pane of 700 and a least width of 400, the window loses 300. Once the widths agree the
        // difference is zero, so repeated calls change nothing.
        curve->window()->resize(curve->window()->size() - QSize(curve->width() - least, 0));
        return curve->width() == least;
    };
    // QTRY_VERIFY calls the lambda again until it returns true or the time is up, which gives the
    // layouts several turns of the event loop to settle.
    QTRY_VERIFY(narrowed());
    // Linear fog with start = end: the longest title, which the chart breaks over two lines.
    QTest::mouseClick(form().rbLinear, Qt::LeftButton);
    // The end is still at its default of 10, so this makes both ends equal. The linear equation
    // divides by end minus start, here 10 − 10 = 0, which is why the text speaks of an undefined
    // f.
    ReplaceText(form().edFogStart, QStringLiteral("10"));
    // Makes sure of the test's premise: if the title were not broken, a description without markup
    // would prove nothing.
    QTRY_VERIFY2(
        chart->chart()->title().contains(QStringLiteral("<br>")),
        qPrintable(QStringLiteral("the title is not broken here: ") + chart->chart()->title()));
    // A screen reader reads the text as it stands, markup and all.
    const QString description = chart->accessibleDescription();
    // Looks for the start of a tag: "<br>" and "</b>" match, while a less-than sign before a
    // digit, as in "z < 5", does not.
    QVERIFY2(!description.contains(QRegularExpression(QStringLiteral("<\\s*/?[A-Za-z]"))),
             qPrintable(description));
    QVERIFY2(description.startsWith(
                 QStringLiteral("GL_LINEAR: s = e = 10, OpenGL: f undefiniert, Mesa: f = z − e")),
             qPrintable(description));
}

void AccessibleTreeTest::densityIsSpokenAsThePanelShowsIt_data() {
    QTest::addColumn<int>("key"); // 0 for none
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");
    // The rows count from the default, slider position 35, with a hundred positions to the whole
    // density. The arrow keys move by one position, Page Up by two (35 to 37), and Home and End go
    // to the limits.
    QTest::newRow("default") << 0 << "0,35" << 0.35;
    QTest::newRow("right") << int(Qt::Key_Right) << "0,36" << 0.36;
    QTest::newRow("left") << int(Qt::Key_Left) << "0,34" << 0.34;
    QTest::newRow("end") << int(Qt::Key_End) << "1" << 1.0;
    QTest::newRow("home") << int(Qt::Key_Home) << "0" << 0.0;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << "0,37" << 0.37;
}

void AccessibleTreeTest::densityIsSpokenAsThePanelShowsIt() {
    QFETCH(int, key);
    QFETCH(QString, shown);
    QFETCH(double, value);

    form().tbFogDens->setFocus();
    if (key != 0)
        QTest::keyClick(form().tbFogDens, Qt::Key(key));
    // Confirms the expected text against the panel's own label first, so that the later comparison
    // really ties what is spoken to what is shown.
    QCOMPARE(form().lbFogDensity->text(), shown);
    QAccessibleInterface* node = AccessibleOf(form().tbFogDens);
    QCOMPARE(node->role(), QAccessible::Slider);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Dichte"));
    // What a reader is given: the text the panel shows, and the number it stands for.
    QCOMPARE(node->text(QAccessible::Value), shown);
    // Null where a widget offers no numeric value. The numbers it gives are densities from 0 to 1
    // in steps of 0.01, not the slider's positions.
    QAccessibleValueInterface* number = node->valueInterface();
    QVERIFY(number);
    // QCOMPARE allows doubles a tiny relative difference, so 36 hundredths need not have the same
    // bits as the literal 0.36.
    QCOMPARE(number->currentValue().toDouble(), value);
    QCOMPARE(number->minimumValue().toDouble(), 0.0);
    QCOMPARE(number->maximumValue().toDouble(), 1.0);
    QCOMPARE(number->minimumStepSize().toDouble(), 0.01);
}

void AccessibleTreeTest::aReaderCanSetTheDensity() {
    QAccessibleValueInterface* number = AccessibleOf(form().tbFogDens)->valueInterface();
    QVERIFY(number);
    // The way back: a density set by the reader becomes a slider position, 0.5 being position 50,
    // and the panel's label has to follow as it does for a key.
    number->setCurrentValue(0.5);
    QCOMPARE(form().tbFogDens->value(), 50);
    QCOMPARE(form().lbFogDensity->text(), QStringLiteral("0,5"));
    // A density between two positions: 0.074 is 7.4 hundredths and has to land on 7.
    number->setCurrentValue(0.074);
    QCOMPARE(form().tbFogDens->value(), 7);
}

void AccessibleTreeTest::shiftF10OpensTheMenuTheMenuKeyOpens_data() {
    QTest::addColumn<QString>("focused"); // empty: no control has the focus
    QTest::addColumn<bool>("inspectorMenu");
    QTest::newRow("radio button") << "rbExp" << true;
    QTest::newRow("slider") << "tbFogDens" << true;
    QTest::newRow("button") << "btnColor" << true;
    QTest::newRow("nothing focused") << "" << true;
    // An edit opens its own menu, as it does for the Menu key.
    QTest::newRow("edit") << "edFogStart" << false;
}

void AccessibleTreeTest::shiftF10OpensTheMenuTheMenuKeyOpens() {
    QFETCH(QString, focused);
    QFETCH(bool, inspectorMenu);

    // QApplication reports a focus widget only for the active window, so the focus checks below
    // would fail or mislead without this.
    form().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    // The row without a focused control has an empty name and leaves this null, which below sends
    // the key to the form itself.
    QWidget* target = focused.isEmpty() ? nullptr : form().findChild<QWidget*>(focused);
    if (target != nullptr) {
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
    } else if (QApplication::focusWidget() != nullptr) {
        // Activating the window may have put the focus on some control, so it is taken away again
        // for this row.
        QApplication::focusWidget()->clearFocus();
    }
    QMenu* menu = MenuOpenedBy([&] {
        QTest::keyClick(target != nullptr ? target : &form(), Qt::Key_F10, Qt::ShiftModifier);
    });
    QVERIFY(menu);
    const bool isInspectors = menu->objectName() == QStringLiteral("InspectorMenu");
    QCOMPARE(isInspectors, inspectorMenu);
    if (isInspectors) {
        // Named for a reader, and opened over the view, where its entries act.
        QCOMPARE(AccessibleOf(menu)->text(QAccessible::Name), QStringLiteral("Nebel-Inspektor"));
        // Only the menu's upper left corner has to lie over the view; the rest may reach beyond
        // it. A popup's geometry is in screen coordinates, so the panel's rectangle is mapped to
        // them first.
        QVERIFY(QRect(form().Screen->mapToGlobal(QPoint()), form().Screen->size())
                    .contains(menu->geometry().topLeft()));
    }
    // A menu left open would still be the active popup in the next row, and MenuOpenedBy would
    // take it for the new one.
    menu->close();
}

void AccessibleTreeTest::cubeTableIsATableWithHeadings() {
    I::inspector(form()).ToggleCurveWindow();
    QWidget* curve = I::inspector(form()).curveWindow();
    QVERIFY(QTest::qWaitForWindowExposed(curve));
    QAccessibleInterface* table = FirstOfRole(AccessibleOf(curve), QAccessible::Table);
    QVERIFY(table);
    QAccessibleTableInterface* cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Würfel (beide Reihen)"));
    QCOMPARE(cells->caption()->text(QAccessible::Name), QStringLiteral("Würfel (beide Reihen)"));
    // The scene has fourteen cubes in two rows of seven. A column stands for the same place in
    // both rows, so seven columns cover them, with one table row each for z and f.
    QCOMPARE(cells->rowCount(), 2);
    QCOMPARE(cells->columnCount(), 7);
    // The table as the window shows it, row by row.
    const QStringList shown =
        inspector::TestAccess(qobject_cast<inspector::FogCurveWindow*>(curve))
            .cubeTableText()
            .split(QLatin1Char('\n'));
    // A trailing line break in the text would give a third, empty piece, so this also makes sure
    // that `shown` can be indexed by table row.
    QCOMPARE(shown.size(), 2);
    const QStringList rowNames = {QStringLiteral("z"), QStringLiteral("f")};
    for (int row = 0; row < 2; ++row) {
        // Seven pieces, not eight: the text holds just the values, and the row's heading comes
        // from the accessible table alone.
        const QStringList values = shown[row].split(QLatin1Char('\t'));
        QCOMPARE(values.size(), 7);
        QCOMPARE(cells->rowDescription(row), rowNames[row]);
        for (int cube = 0; cube < 7; ++cube) {
            QAccessibleInterface* cell = cells->cellAt(row, cube);
            QVERIFY(cell);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->text(QAccessible::Name), values[cube]);
            QVERIFY(!cell->text(QAccessible::Name).isEmpty());
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), row);
            QCOMPARE(place->columnIndex(), cube);
            // Compares the widgets behind the interfaces, so the cell may hand out another
            // interface for the same table.
            QCOMPARE(place->table()->object(), table->object());
            const QList<QAccessibleInterface*> columnHead = place->columnHeaderCells();
            // The size is checked before the first element is used, since QCOMPARE leaves the test
            // at once when it fails.
            QCOMPARE(columnHead.size(), 1);
            QCOMPARE(columnHead[0]->role(), QAccessible::ColumnHeader);
            // Columns count from 0, the headings from 1: column 0 is "Würfel 1" and column 6 is
            // "Würfel 7".
            QCOMPARE(columnHead[0]->text(QAccessible::Name), QStringLiteral("Würfel %1").arg(cube + 1));
            const QList<QAccessibleInterface*> rowHead = place->rowHeaderCells();
            QCOMPARE(rowHead.size(), 1);
            QCOMPARE(rowHead[0]->role(), QAccessible::RowHeader);
            QCOMPARE(rowHead[0]->text(QAccessible::Name), rowNames[row]);
            // Where the cell is drawn, so that a reader's review finds it there.
            QCOMPARE(cell->rect(), QRect(static_cast<QWidget*>(cell->object())->mapToGlobal(QPoint()),
                                         static_cast<QWidget*>(cell->object())->size()));
        }
    }
    // One past the end in each direction: rows run from 0 to 1 and columns from 0 to 6, and a
    // place outside them has to give null.
    QCOMPARE(cells->cellAt(2, 0), nullptr);
    QCOMPARE(cells->cellAt(0, 7), nullptr);
    // The table's labels are found in it, not loose in the window.
    for (int i = 0; i < AccessibleOf(curve)->childCount(); ++i) {
        // Looks at the direct children, not at TreeOf, because deeper down, inside the table,
        // cells and headings are where they belong.
        const QAccessibleInterface* child = AccessibleOf(curve)->child(i);
        QVERIFY2(child->role() != QAccessible::Cell && child->role() != QAccessible::ColumnHeader,
                 qPrintable(Shown(AccessibleOf(curve)->child(i))));
    }
}

void AccessibleTreeTest::curveWindowHasNoEmptyOrUnnamedText() {
    I::inspector(form()).ToggleCurveWindow();
    // The curve and the probe side by side or tabbed, in the one window that holds them.
    I::inspector(form()).ToggleProbePane();
    QWidget* curve = I::inspector(form()).window();
    QVERIFY(QTest::qWaitForWindowExposed(curve));
    QStringList empty;
    for (QAccessibleInterface* node : TreeOf(AccessibleOf(curve))) {
        // Static text is not among IsControl's roles, so UnnamedControls would pass over an empty
        // label.
        if (!node->state().invisible && node->role() == QAccessible::StaticText &&
            node->text(QAccessible::Name).trimmed().isEmpty())
            empty << Shown(node);
    }
    QCOMPARE(empty.join(QStringLiteral("; ")), QString());
    // The swatches are named by what they show, the probe's readout by what it is.
    QStringList names;
    // A swatch is recognised by what it is made of: a visible label with neither text nor picture
    // that fills its own background. Another label built that way would add a third name and fail
    // the comparison.
    for (QLabel* label : curve->findChildren<QLabel*>())
        if (label->text().isEmpty() && label->pixmap().isNull() && label->isVisibleTo(curve) &&
            label->autoFillBackground())
            names << AccessibleOf(label)->text(QAccessible::Name);
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Farbe im Bild"),
                                 QStringLiteral("Farbe nach der Gleichung")}));
}

void AccessibleTreeTest::probeReadoutIsReadAndFollowsTheProbe() {
    I::inspector(form()).ToggleProbePane();
    // Here `curve` is the probe's pane, not the curve window of the other tests.
    inspector::ProbePane* curve = I::inspector(form()).probePane();
    QVERIFY(curve);
    QVERIFY(QTest::qWaitForWindowExposed(curve->window()));
    QWidget* readout = curve->findChild<QWidget*>(QStringLiteral("probeView"));
    QVERIFY(readout);
    QAccessibleInterface* node = AccessibleOf(readout);
    QVERIFY(node->state().focusable);
    const auto spoken = [&] {
        // The readout separates its columns with tabs, which become blanks in the spoken name. As
        // a lambda it reads the pane's text afresh on each call, so it also serves after
        // ShowProbe.
        return curve->probeText().replace(QLatin1Char('\t'),
                                                              QLatin1Char(' '));
    };
    // Without this, an empty readout and an empty name would agree in the next line.
    QVERIFY(!curve->probeText().isEmpty());
    QCOMPARE(node->text(QAccessible::Name), spoken());
    QVERIFY(node->text(QAccessible::Name).startsWith(QStringLiteral("Zeiger: ")));
    // A new reading reaches the reader too.
    fog::ProbeSample sample{};
    // The distance differs from a whole number so that the decimal comma shows: 4.5 has to appear
    // as "z = 4,5". The fields not set here stay zero.
    sample.eyeDistance = 4.5;
    sample.f = 0.25;
    sample.read = {10, 20, 30};
    sample.predicted = {10, 20, 31};
    curve->ShowProbe(sample);
    // The wait is for the pane's text alone. The name is compared straight after it, so it has to
    // change together with the text.
    QTRY_VERIFY(curve->probeText().contains(QStringLiteral("z = 4,5")));
    QCOMPARE(node->text(QAccessible::Name), spoken());
}

// The test class is defined in this source file, so moc's output is included below it. The class's
// meta-object comes from there, and Qt Test finds the slots through it.
BRUMALIS_TEST_MAIN(AccessibleTreeTest)
#include "accessible_tree_test.moc"
