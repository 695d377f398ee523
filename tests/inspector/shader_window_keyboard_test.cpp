// SPDX-License-Identifier: GPL-3.0-or-later
// The "Shader-Nebel" window by keyboard and screen reader: it opens with the focus on a named
// control, Tab goes from control to control and never types into a shader, every control it
// reaches shows that it has the focus and has a name, the editors are named by their labels,
// the picture has a name and the choices are read under the label of their row.

#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "run_loop.h"
#include "test_main.h"
#include "test_view.h"

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using I = TMainFormTestAccess;

namespace {

QAccessibleInterface* AccessibleOf(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString NameOf(QObject* object) {
    return AccessibleOf(object)->text(QAccessible::Name);
}

} // namespace

class ShaderWindowKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheFocusOnANamedControl();
    void tabGoesRoundEveryControlAndNeverEditsAShader();
    void focusShowsOnEveryControlTabReaches();
    void editorsAreNamedByTheirLabels();
    void thePictureIsNamed();
    void choicesAreReadUnderTheirRowsLabel_data();
    void choicesAreReadUnderTheirRowsLabel();

private:
    inspector::ShaderFogWindow& window() { return *I::inspector(*view_->form).shaderFog()->window(); }
    inspector::ShaderFogWindowTestAccess Controls() { return inspector::TestAccess(window()); }
    // The controls Tab reaches, from the one with the focus once round to it again.
    QList<QWidget*> TabRound();
    std::unique_ptr<TestView> view_;
};

void ShaderWindowKeyboardTest::init() {
    // A steady caret, so that a focused editor shows it in every picture taken of it.
    QApplication::setCursorFlashTime(0);
    view_ = std::make_unique<TestView>();
    QVERIFY(view_->Open());
    QTest::keyClick(view_->form.get(), Qt::Key_F3);
    QVERIFY(window().isVisible());
    window().window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window().window()));
}

void ShaderWindowKeyboardTest::cleanup() {
    view_.reset();
}

QList<QWidget*> ShaderWindowKeyboardTest::TabRound() {
    QList<QWidget*> round;
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr)
        return round;
    round << first;
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == first || now == nullptr)
            break;
        round << now;
    }
    return round;
}

void ShaderWindowKeyboardTest::opensWithTheFocusOnANamedControl() {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QVERIFY2(window().isAncestorOf(focused), focused->metaObject()->className());
    QVERIFY2(!NameOf(focused).trimmed().isEmpty(), focused->metaObject()->className());
    QCOMPARE(focused, static_cast<QWidget*>(Controls().differenceToggle()));
}

void ShaderWindowKeyboardTest::tabGoesRoundEveryControlAndNeverEditsAShader() {
    const fog::ShaderPair before = window().shaders();
    const QList<QWidget*> round = TabRound();
    QStringList reached;
    for (QWidget* widget : round) {
        QVERIFY2(window().isAncestorOf(widget), qPrintable(widget->objectName()));
        reached << widget->objectName() + QLatin1Char(' ') + NameOf(widget);
        QVERIFY2(!NameOf(widget).trimmed().isEmpty(), qPrintable(reached.join(QStringLiteral(", "))));
    }
    // Both editors are reached forwards, and Tab came back round to where it began.
    QVERIFY2(round.contains(Controls().vertexEdit()), qPrintable(reached.join(QStringLiteral(", "))));
    QVERIFY2(round.contains(Controls().fragmentEdit()), qPrintable(reached.join(QStringLiteral(", "))));
    QCOMPARE(QApplication::focusWidget(), round.first());
    // And back again with Shift+Tab.
    Controls().fragmentEdit()->setFocus();
    QTest::keyClick(Controls().fragmentEdit(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Controls().vertexEdit()));
    QCOMPARE(window().shaders().vertex, before.vertex);
    QCOMPARE(window().shaders().fragment, before.fragment);
    QVERIFY(!Controls().noteLabel()->isVisibleTo(&window()));
}

void ShaderWindowKeyboardTest::focusShowsOnEveryControlTabReaches() {
    // Each control pictured with the focus and again once Tab has taken it on: the two differ.
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first);
    QStringList unseen;
    for (int i = 0; i < 50; ++i) {
        QWidget* focused = QApplication::focusWidget();
        const QImage withFocus = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != focused);
        const QImage without = focused->grab().toImage();
        if (withFocus == without)
            unseen << focused->objectName() + QLatin1Char(' ') + NameOf(focused);
        if (QApplication::focusWidget() == first)
            break;
    }
    QCOMPARE(unseen.join(QStringLiteral(", ")), QString());
}

void ShaderWindowKeyboardTest::editorsAreNamedByTheirLabels() {
    QCOMPARE(NameOf(Controls().vertexEdit()), QStringLiteral("Vertex-Shader"));
    QCOMPARE(NameOf(Controls().fragmentEdit()), QStringLiteral("Fragment-Shader"));
    // The label names its editor for a reader, who is also told which label it is.
    for (QPlainTextEdit* edit : {Controls().vertexEdit(), Controls().fragmentEdit()}) {
        const auto labels = AccessibleOf(edit)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), NameOf(edit));
    }
}

void ShaderWindowKeyboardTest::thePictureIsNamed() {
    auto* picture = window().findChild<QWidget*>(QStringLiteral("TwinPicture"));
    QVERIFY(picture);
    QCOMPARE(NameOf(picture), QStringLiteral("Shader-Bild"));
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    QCOMPARE(NameOf(Controls().differencePicture()), QStringLiteral("Differenzbild"));
}

void ShaderWindowKeyboardTest::choicesAreReadUnderTheirRowsLabel_data() {
    QTest::addColumn<bool>("distance");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("count");
    QTest::newRow("Abstand") << true << "Abstand" << 2;
    // Je Fragment, je Ecke, and the distance per corner with the factor per fragment.
    QTest::newRow("Auswertung") << false << "Auswertung" << 3;
}

void ShaderWindowKeyboardTest::choicesAreReadUnderTheirRowsLabel() {
    QFETCH(bool, distance);
    QFETCH(QString, group);
    QFETCH(int, count);
    QRadioButton* button = distance ? Controls().radialButton() : Controls().perVertexButton();
    QAccessibleInterface* row = AccessibleOf(button)->parent();
    QVERIFY(row);
    QCOMPARE(row->role(), QAccessible::Grouping);
    QCOMPARE(row->text(QAccessible::Name), group);
    // All of the row's buttons in it, beside the label that shows its name.
    int buttons = 0;
    QStringList texts;
    for (int i = 0; i < row->childCount(); ++i) {
        buttons += row->child(i)->role() == QAccessible::RadioButton ? 1 : 0;
        if (row->child(i)->role() == QAccessible::StaticText)
            texts << row->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(buttons, count);
    QCOMPARE(texts, QStringList{group + QLatin1Char(':')});
}

BRUMALIS_TEST_MAIN(ShaderWindowKeyboardTest)
#include "shader_window_keyboard_test.moc"
