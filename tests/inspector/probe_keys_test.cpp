// SPDX-License-Identifier: GPL-3.0-or-later
// The probe without a mouse: with its findings focused, the arrow keys move it over the held
// picture from the view's middle, a pixel a key or ten with Shift, never past the picture's
// edge, and it reads the pixel it comes to as it reads the pointer's: the colour the frame has
// there and the face the geometry puts there. Its box shows that it has the focus.

#include "inspector/fog_curve_window.h"
#include "inspector/probe_picture.h"
#include "run_loop.h"
#include "test_main.h"
#include "fog/face_pick.h"
#include "view_probe.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <tuple>

using I = TMainFormTestAccess;

namespace {

constexpr int kHeldAngle = 30;

struct Key {
    Qt::Key key;
    bool shift;
    int times;
};

} // namespace

Q_DECLARE_METATYPE(QList<Key>)

class ProbeKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void keysMoveTheProbeOverThePicture_data();
    void keysMoveTheProbeOverThePicture();
    void theCrossOnThePaneFollowsTheKeys();
    void theFocusShowsOnTheFindings();
    void tabReachesTheFindingsAfterTheButtonsAboveThem();

private:
    inspector::InspectorTestAccess Inspector() { return I::inspector(*view_->form); }
    QWidget* Findings() {
        return Inspector().probePane()->findChild<QWidget*>(QStringLiteral("probeView"));
    }
    std::unique_ptr<TestView> view_;
};

void ProbeKeysTest::initTestCase() {
    view_ = std::make_unique<TestView>();
    QVERIFY2(view_->Open(), "no OpenGL context on this display");
    Inspector().curveAction()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(Inspector().curveWindow()));
    Inspector().probeAction()->trigger();
    QVERIFY(Inspector().probePane());
    I::angle(*view_->form) = kHeldAngle;
    Inspector().freezeAction()->setChecked(true);
}

void ProbeKeysTest::cleanupTestCase() {
    view_.reset();
}

void ProbeKeysTest::init() {
    // The pointer away from the view, on the inspector window, whose findings have the focus.
    inspector::ProbePane* window = Inspector().probePane();
    // A place of its own each time, so that the pointer does move there.
    static int moves = 0;
    ++moves;
    QTest::mouseMove(window, QPoint(5 + moves % 2 * 10, 5));
    QTRY_COMPARE(Inspector().probePane()->probeText(),
                 QStringLiteral("Zeiger: nicht über der Ansicht"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    Findings()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Findings());
}

void ProbeKeysTest::keysMoveTheProbeOverThePicture_data() {
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QPoint>("offset"); // from the view's middle
    QTest::newRow("one right") << QList<Key>{{Qt::Key_Right, false, 1}} << QPoint(1, 0);
    QTest::newRow("three left, two up")
        << QList<Key>{{Qt::Key_Left, false, 3}, {Qt::Key_Up, false, 2}} << QPoint(-3, -2);
    QTest::newRow("ten with shift, down and right")
        << QList<Key>{{Qt::Key_Down, true, 4}, {Qt::Key_Right, true, 2}, {Qt::Key_Left, false, 1}}
        << QPoint(19, 40);
    QTest::newRow("onto the left cubes") << QList<Key>{{Qt::Key_Left, true, 12}} << QPoint(-120, 0);
    // Held at the edge, however often pressed.
    QTest::newRow("past the left edge") << QList<Key>{{Qt::Key_Left, true, 40}} << QPoint(-10000, 0);
    QTest::newRow("past the bottom edge") << QList<Key>{{Qt::Key_Down, true, 40}} << QPoint(0, 10000);
}

void ProbeKeysTest::keysMoveTheProbeOverThePicture() {
    QFETCH(QList<Key>, keys);
    QFETCH(QPoint, offset);
    TMainForm& form = *view_->form;
    const int side = view_->Side();
    const QPoint middle = form.Screen->rect().center();
    const QPoint at(std::clamp(middle.x() + offset.x(), 0, form.Screen->width() - 1),
                    std::clamp(middle.y() + offset.y(), 0, form.Screen->height() - 1));
    for (const Key& key : keys)
        for (int i = 0; i < key.times; ++i)
            QTest::keyClick(Findings(), key.key, key.shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(I::framesWatched(form));
    inspector::FogCurveWindow* window = Inspector().curveWindow();
    const int reads = Inspector().probeReads();
    view_->DrawFrame();
    QCOMPARE(Inspector().probeReads(), reads + 1);
    QVERIFY(inspector::TestAccess(window).probe().has_value());
    const fog::ProbeSample sample = *inspector::TestAccess(window).probe();
    // The pixel the keys came to, as the frame has it and as the geometry gives it.
    const probe::Rgb inFrame = probe::PixelAt(view_->lastFrame, at.x(), at.y());
    QCOMPARE((fog::Bytes{inFrame.red, inFrame.green, inFrame.blue}), sample.read);
    const std::optional<fog::FaceHit> hit =
        fog::PickFace(kHeldAngle, fog::EyeRayThroughPixel(at.x(), side - 1 - at.y(), side, side));
    QCOMPARE(sample.hit.has_value(), hit.has_value());
    if (hit) {
        QCOMPARE(sample.hit->cube, hit->cube);
        QCOMPARE(sample.hit->face, hit->face);
    }
    // The findings say so, to the eye and to a screen reader.
    QTRY_VERIFY(Inspector().probePane()->probeText().startsWith(
        hit ? QStringLiteral("Zeiger: z = ") : QStringLiteral("Zeiger: Hintergrund")));
    QTRY_COMPARE(QAccessible::queryAccessibleInterface(Findings())->text(QAccessible::Name),
                 Inspector().probePane()->probeText().replace(QLatin1Char('\t'),
                                                                   QLatin1Char(' ')));
}

void ProbeKeysTest::theCrossOnThePaneFollowsTheKeys() {
    // The cross on the Zeiger pane's picture of the frame, never on the view: the view's
    // frame has the scene's colours where the cross is drawn on the picture.
    TMainForm& form = *view_->form;
    inspector::ProbePicture* picture = Inspector().probePane()->picture();
    const int side = view_->Side();
    const QPoint middle = form.Screen->rect().center();
    const auto crossAt = [&](QPoint at) {
        const QImage& shown = picture->shown();
        if (shown.isNull())
            return false;
        const QPoint c = inspector::ProbePicture::Scaled(at, side, shown.width());
        const int arm = inspector::ProbePicture::kArm;
        // Its four arms in the cross's colour, its middle and just past its arms the frame's.
        for (const QPoint d : {QPoint(arm, 0), QPoint(-arm, 0), QPoint(0, arm), QPoint(0, -arm),
                               QPoint(1, 0), QPoint(0, -1)})
            if (shown.pixel(c + d) != inspector::ProbePicture::kCross)
                return false;
        for (const QPoint d : {QPoint(0, 0), QPoint(arm + 1, 0), QPoint(0, arm + 1)})
            if (shown.pixel(c + d) == inspector::ProbePicture::kCross)
                return false;
        return true;
    };
    for (const auto& [key, shift, to] :
         {std::tuple{Qt::Key_Right, true, QPoint(10, 0)}, std::tuple{Qt::Key_Up, true, QPoint(10, -10)},
          std::tuple{Qt::Key_Left, false, QPoint(9, -10)}}) {
        QTest::keyClick(Findings(), key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        view_->DrawFrame();
        const QPoint at = middle + to;
        QTRY_VERIFY2(crossAt(at), qPrintable(QStringLiteral("no cross at %1,%2").arg(at.x()).arg(at.y())));
        // The view's own frame shows no cross.
        const probe::Rgb inFrame = probe::PixelAt(view_->lastFrame, at.x() + 2, at.y());
        QVERIFY(QColor(inFrame.red, inFrame.green, inFrame.blue).rgb() !=
                inspector::ProbePicture::kCross);
    }
}

void ProbeKeysTest::theFocusShowsOnTheFindings() {
    const QImage withFocus = Findings()->grab().toImage();
    Findings()->clearFocus();
    QVERIFY(!Findings()->hasFocus());
    const QImage without = Findings()->grab().toImage();
    QVERIFY(withFocus != without);
}

void ProbeKeysTest::tabReachesTheFindingsAfterTheButtonsAboveThem() {
    const QList<QToolButton*> buttons = Inspector().probePane()->findChildren<QToolButton*>();
    QToolButton* step = nullptr;
    for (QToolButton* button : buttons)
        if (button->defaultAction() == Inspector().stepAction())
            step = button;
    QVERIFY(step);
    step->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(step));
    QTest::keyClick(step, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Findings());
}

BRUMALIS_TEST_MAIN(ProbeKeysTest)
#include "probe_keys_test.moc"
