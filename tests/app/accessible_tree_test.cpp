// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads of the main window and of the fog curve window, through the
// toolkit's accessibility interfaces that the desktop's accessibility bus hands on: every
// control that takes the focus named by the label it shows, no button without a name, and the
// view named, with a description of the fog it shows that follows every change.

#include "fog_panel_fixture.h"
#include "inspector/fog_curve_window.h"
#include "test_main.h"

#include <QAccessible>
#include <QChartView>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

using I = TMainFormTestAccess;

namespace {

QAccessibleInterface* AccessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under `root`, itself included, depth first.
QList<QAccessibleInterface*> TreeOf(QAccessibleInterface* root) {
    QList<QAccessibleInterface*> tree{root};
    for (int i = 0; i < root->childCount(); ++i)
        tree += TreeOf(root->child(i));
    return tree;
}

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
    QList<QWidget*> focusable;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(window))
            focusable << widget;
    }
    return focusable;
}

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

enum class FogChange { None, LinearMode, TypedStart, EndArrow, DensityKey, Colour };

} // namespace

Q_DECLARE_METATYPE(FogChange)

class AccessibleTreeTest : public FogPanelTestBase {
    Q_OBJECT

private slots:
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
};

void AccessibleTreeTest::everyFocusableControlIsListed() {
    QStringList listed;
    for (const Control& control : kMainWindowControls)
        listed << QString::fromLatin1(control.objectName);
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
    QVERIFY(node->state().focusable);
}

void AccessibleTreeTest::spinnerArrowsAreNamedForTheirValue_data() {
    QTest::addColumn<QString>("spinner");
    QTest::addColumn<Qt::ArrowType>("arrow");
    QTest::addColumn<QString>("name");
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
    QCOMPARE(UnnamedControls(&form()).join(QStringLiteral("; ")), QString());
}

void AccessibleTreeTest::viewIsNamedAndDescribesTheFog_data() {
    QTest::addColumn<FogChange>("change");
    QTest::addColumn<QString>("description");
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
    QTest::newRow("end arrow")
        << FogChange::EndArrow
        << cubes + "GL_EXP2, Dichte 0,35, Start 0, Ende 10,5, Farbe Rot 0, Grün 0, Blau 0";
    QTest::newRow("density key")
        << FogChange::DensityKey
        << cubes + "GL_EXP2, Dichte 0,36, Start 0, Ende 10, Farbe Rot 0, Grün 0, Blau 0";
    QTest::newRow("colour")
        << FogChange::Colour
        << cubes + "GL_EXP2, Dichte 0,35, Start 0, Ende 10, Farbe Rot 255, Grün 128, Blau 0";
}

void AccessibleTreeTest::viewIsNamedAndDescribesTheFog() {
    QFETCH(FogChange, change);
    QFETCH(QString, description);

    switch (change) {
    case FogChange::None:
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
    case FogChange::Colour:
        ConfirmColor(form(), QColor(255, 128, 0));
        break;
    }
    // The panel, and the picture's own window over it, which is what a reader finds there.
    QAccessibleInterface* panel = AccessibleOf(form().Screen);
    QCOMPARE(panel->childCount(), 1);
    for (QAccessibleInterface* view : {panel, panel->child(0)}) {
        QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Ansicht"));
        QCOMPARE(view->text(QAccessible::Description), description);
    }
}

void AccessibleTreeTest::curveWindowControlsAreNamed() {
    I::inspector(form()).ToggleCurveWindow();
    QWidget* curve = I::inspector(form()).curveWindow();
    QVERIFY(curve);
    QVERIFY(QTest::qWaitForWindowExposed(curve));

    QCOMPARE(UnnamedControls(curve).join(QStringLiteral("; ")), QString());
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
    // Linear fog with start = end: the longest title, which the chart breaks over two lines.
    QTest::mouseClick(form().rbLinear, Qt::LeftButton);
    ReplaceText(form().edFogStart, QStringLiteral("10"));
    QVERIFY2(
        chart->chart()->title().contains(QStringLiteral("<br>")),
        qPrintable(QStringLiteral("the title is not broken here: ") + chart->chart()->title()));
    // A screen reader reads the text as it stands, markup and all.
    const QString description = chart->accessibleDescription();
    QVERIFY2(!description.contains(QRegularExpression(QStringLiteral("<\\s*/?[A-Za-z]"))),
             qPrintable(description));
    QVERIFY2(description.startsWith(
                 QStringLiteral("GL_LINEAR: s = e = 10, OpenGL: f undefiniert, Mesa: f = z − e")),
             qPrintable(description));
}

BRUMALIS_TEST_MAIN(AccessibleTreeTest)
#include "accessible_tree_test.moc"
