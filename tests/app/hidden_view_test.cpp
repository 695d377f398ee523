// SPDX-License-Identifier: GPL-3.0-or-later
// Frames nobody can see are not drawn: while the view is minimised, hidden or covered by other
// windows the loop sleeps, and the frames come back with the view. A view only partly covered
// goes on drawing.

#include "cover_window.h"
#include "gl_view_state.h"
#include "main_form_test_access.h"
#include "recording_surface.h"
#include "test_main.h"
#include "told_visibility.h"

#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

// Xlib last: it defines macros (None, Bool, Status) that clash with names in Qt.
#include <X11/Xlib.h>

namespace {

// What a window manager does to a window it minimises, and to one it restores: it unmaps
// and maps it. The program itself still thinks it is shown.
void MapThroughTheDisplay(WId window, bool mapped) {
    Display* display = XOpenDisplay(nullptr);
    if (mapped)
        XMapWindow(display, static_cast<::Window>(window));
    else
        XUnmapWindow(display, static_cast<::Window>(window));
    XCloseDisplay(display);
}

enum class OutOfSight {
    MinimisedByTheWindowManager,
    HiddenByTheProgram,
    ScreenCovered,
    ViewCovered,
    ViewHalfCovered,
};

// The view's place on the display, in the display's pixels.
QRect ViewOnDisplay(const TMainForm& form) {
    const qreal ratio = form.Screen->devicePixelRatioF();
    const QRect view(form.Screen->mapToGlobal(QPoint(0, 0)), form.Screen->size());
    return QRectF(QPointF(view.topLeft()) * ratio, QSizeF(view.size()) * ratio).toRect();
}

// How long the view stays out of sight once the program has stopped drawing: long enough for a
// loop that still spun to take thousands of turns.
constexpr int kOutOfSightMs = 500;
// The loop draws when it draws more frames than this.
constexpr int kFrames = 10;

} // namespace

Q_DECLARE_METATYPE(OutOfSight)

class HiddenViewTest : public QObject {
    Q_OBJECT

private slots:
    void framesStopWhileTheViewIsNotSeenAndComeBackWithIt_data();
    void framesStopWhileTheViewIsNotSeenAndComeBackWithIt();
};

void HiddenViewTest::framesStopWhileTheViewIsNotSeenAndComeBackWithIt_data() {
    QTest::addColumn<OutOfSight>("how");
    // Whether anything of the view can still be seen meanwhile.
    QTest::addColumn<bool>("partlySeen");
    QTest::newRow("minimised by the window manager")
        << OutOfSight::MinimisedByTheWindowManager << false;
    QTest::newRow("hidden by the program") << OutOfSight::HiddenByTheProgram << false;
    QTest::newRow("under a window over the whole screen") << OutOfSight::ScreenCovered << false;
    QTest::newRow("under a window over just the view") << OutOfSight::ViewCovered << false;
    QTest::newRow("half under another window") << OutOfSight::ViewHalfCovered << true;
}

void HiddenViewTest::framesStopWhileTheViewIsNotSeenAndComeBackWithIt() {
    QFETCH(OutOfSight, how);
    QFETCH(bool, partlySeen);
    RecordingSurface surface;
    TMainForm form(surface);
    ToldVisibility told;
    std::unique_ptr<CoverWindow> cover;
    WId viewWindow = 0;

    const auto setShown = [&](bool shown) {
        switch (how) {
        case OutOfSight::MinimisedByTheWindowManager:
            MapThroughTheDisplay(form.winId(), shown);
            break;
        case OutOfSight::HiddenByTheProgram:
            form.setVisible(shown);
            break;
        case OutOfSight::ScreenCovered:
            cover.reset(shown ? nullptr : new CoverWindow(CoverWindow::WholeScreen()));
            break;
        case OutOfSight::ViewCovered:
            cover.reset(shown ? nullptr : new CoverWindow(ViewOnDisplay(form)));
            break;
        case OutOfSight::ViewHalfCovered: {
            QRect half = ViewOnDisplay(form);
            half.setWidth(half.width() / 2);
            cover.reset(shown ? nullptr : new CoverWindow(half));
            break;
        }
        }
    };

    // Each stage ends on what the loop does, seen from its own idle turns; only the time out of
    // sight is a span, as the loop must be seen asleep through it.
    enum class Stage { Starting, GoingOutOfSight, OutOfSight, BackInSight, Done };
    Stage stage = Stage::Starting;
    int turns = 0;
    int framesAtTurn = 0, framesAtStage = 0, turnsAtStage = 0;
    int framesOutOfSight = -1, turnsOutOfSight = -1;
    int partlyCoveredBefore = 0;
    const auto enter = [&](Stage next) {
        stage = next;
        framesAtStage = surface.swaps;
        turnsAtStage = turns;
    };
    QTimer outOfSight;
    outOfSight.setSingleShot(true);
    connect(&outOfSight, &QTimer::timeout, &form, [&] {
        framesOutOfSight = surface.swaps - framesAtStage;
        turnsOutOfSight = turns - turnsAtStage;
        enter(Stage::BackInSight);
        setShown(true);
    });

    // Connected after the form's own handler: each turn sees that turn's frame, if any.
    platform::ApplicationEvents counter(&form);
    connect(&counter, &platform::ApplicationEvents::OnIdle, &form, [&](QObject*, bool&) {
        ++turns;
        const bool drewThisTurn = surface.swaps != framesAtTurn;
        framesAtTurn = surface.swaps;
        switch (stage) {
        case Stage::Starting:
            if (surface.swaps - framesAtStage <= kFrames || ShownViewWindow() == nullptr)
                break;
            viewWindow = ShownViewWindow()->winId();
            partlyCoveredBefore = told.Times(viewWindow, ToldVisibility::PartiallyObscured);
            enter(Stage::GoingOutOfSight);
            setShown(false);
            break;
        case Stage::GoingOutOfSight:
            // A frame or two may still come before the program hears of it. Out of sight, a
            // turn without a frame says it has; still partly seen, the news itself does.
            if (partlySeen ? told.Times(viewWindow, ToldVisibility::PartiallyObscured) >
                                 partlyCoveredBefore
                           : !drewThisTurn) {
                enter(Stage::OutOfSight);
                outOfSight.start(kOutOfSightMs);
            }
            break;
        case Stage::OutOfSight:
            break;
        case Stage::BackInSight:
            if (surface.swaps - framesAtStage > kFrames) {
                stage = Stage::Done;
                platform::App()->Terminate();
            }
            break;
        case Stage::Done:
            break;
        }
    });
    QTimer::singleShot(10000, &form, [&] { platform::App()->Terminate(); });
    platform::App()->Run(&form);
    cover.reset();

    QVERIFY(TMainFormTestAccess::glReady(form));
    QVERIFY2(stage != Stage::Starting, "the view never drew its first frames");
    QVERIFY2(stage != Stage::GoingOutOfSight,
             partlySeen ? "the toolkit was never told the view is partly covered"
                        : "the frames never stopped");
    if (partlySeen) {
        QVERIFY2(framesOutOfSight > kFrames, qPrintable(QString::number(framesOutOfSight)));
    } else {
        // Out of sight: not a frame, and the loop asleep but for the few events of the change.
        QCOMPARE(framesOutOfSight, 0);
        QVERIFY2(turnsOutOfSight < 20, qPrintable(QString::number(turnsOutOfSight)));
    }
    // Back in sight: frames again, without any help.
    QVERIFY2(stage == Stage::Done, "the frames never came back");
}

BRUMALIS_TEST_MAIN(HiddenViewTest)
#include "hidden_view_test.moc"
