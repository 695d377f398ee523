// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/inspector.h"

#include "inspector/chart_file.h"
#include "inspector/fog_curve_window.h"
#include "inspector/frame_image.h"
#include "inspector/further_fog_pane.h"
#include "inspector/ground_plan_pane.h"
#include "inspector/input_note.h"
#include "inspector/inspector_window.h"
#include "inspector/menu_key.h"
#include "inspector/picture_file.h"
#include "inspector/probe_pane.h"
#include "inspector/save_dialog.h"
#include "inspector/shader_fog.h"
#include "inspector/shader_fog_window.h"
#include "fog/fog_commands.h"
#include "fog/fog_program.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

// Connects the rendered view with the inspector's panes, menu and shortcuts. Fog, extras and range
// texts come in from the view, are kept here and passed on to the panes that exist; a pane made
// later starts from the kept values. The pointer aims the probe and asks for a frame, and
// FrameFinished reads the pixel and hands the sample to the panes. Saving a picture works the same
// way: a flag is set, a frame is asked for, and the next finished frame serves it. UpdateWatching
// derives from these flags whether finished frames are reported at all, so code that changes one
// calls it afterwards.
QAction* MakeAction(QObject* owner, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setShortcut(shortcut);
    // From anywhere in the window the action is added to, whichever control has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

const QString kSaveTitle = QStringLiteral("Bild speichern");
const QString kSaveCurveTitle = QStringLiteral("Kurve speichern");

} // namespace

// The order of the pane table must match the enum Pane, whose values index it. The functions in
// the table use actions that are created further down; that works because InspectorWindow calls
// them only when a pane is first shown, long after this constructor has run.
Inspector::Inspector(QWidget* window, QWidget* view, view::ViewCommands& commands)
    : QObject(window), window_(window), view_(view), commands_(commands) {
    shaderFog_ = new ShaderFog(view_, [this] { commands_.RequestFrame(); }, this);
    // The window's panes, one entry each: its title, its key, and how it is made and laid out.
    std::vector<PaneEntry> panes;
    panes.push_back({QStringLiteral("Nebelkurve"), QKeySequence(Qt::Key_F2),
                     QStringLiteral("FogCurveWindow"),
                     [this]() -> QWidget* {
                         curveWindow_ = new FogCurveWindow;
                         curveWindow_->addActions({curveAction_, copyAction_, programAction_,
                                                   saveAction_, saveCurveAction_});
                         // The same entries on a right click into the pane.
                         curveWindow_->setContextMenuPolicy(Qt::ActionsContextMenu);
                         OpenMenusWithShiftF10(*curveWindow_);
                         // The pane may be opened well after the fog was applied, so it is filled
                         // from the kept state and need not wait for the next FogApplied.
                         curveWindow_->ShowFog(applied_);
                         curveWindow_->ShowInputNote(inputNote_);
                         return curveWindow_;
                     },
                     [this] {
                         return std::vector<Shape>{
                             curveWindow_->ShapeOf(Arrangement::ChartBesideTable),
                             curveWindow_->ShapeOf(Arrangement::ChartAboveTable)};
                     },
                     [this](Arrangement form) { curveWindow_->Arrange(form); }});
    panes.push_back({QStringLiteral("Zeiger"), QKeySequence(Qt::Key_F7),
                     QStringLiteral("ProbePane"),
                     [this]() -> QWidget* {
                         probePane_ = new ProbePane;
                         probePane_->AddFrameControls(freezeAction_, stepAction_);
                         probePane_->setContextMenuPolicy(Qt::ActionsContextMenu);
                         probePane_->addActions({probeAction_, freezeAction_, stepAction_});
                         OpenMenusWithShiftF10(*probePane_);
                         connect(probePane_, &ProbePane::probeStepAsked, this,
                                 &Inspector::StepProbe);
                         return probePane_;
                     },
                     [this] { return probePane_->Forms(); }, [](Arrangement) {}});
    panes.push_back({QStringLiteral("Shader-Nebel"), QKeySequence(Qt::Key_F3),
                     QStringLiteral("ShaderFogWindow"),
                     [this]() -> QWidget* {
                         ShaderFogWindow* window = shaderFog_->window();
                         window->addActions({shaderAction_, copyShaderAction_});
                         // The same entries on a right click, beside the editors' own.
                         window->setContextMenuPolicy(Qt::ActionsContextMenu);
                         OpenMenusWithShiftF10(*window);
                         return window;
                     },
                     [this] {
                         ShaderFogWindow* window = shaderFog_->window();
                         return std::vector<Shape>{
                             window->ShapeOf(Arrangement::ChartBesideTable),
                             window->ShapeOf(Arrangement::ChartAboveTable)};
                     },
                     [this](Arrangement form) { shaderFog_->window()->Arrange(form); }});
    panes.push_back({QStringLiteral("Grundriss"), QKeySequence(Qt::Key_F4),
                     QStringLiteral("GroundPlanPane"),
                     [this]() -> QWidget* {
                         planPane_ = new GroundPlanPane;
                         planPane_->addActions({planAction_, freezeAction_, stepAction_});
                         planPane_->ShowFog(applied_);
                         planPane_->ShowExtras(extrasApplied_);
                         // FrameFinished passes the angle on only for frames drawn while the pane
                         // shows, and with the cubes held there may be none for a while.
                         planPane_->ShowAngle(commands_.DrawnAngle());
                         return planPane_;
                     },
                     [this] {
                         // The larger size must not fall below the least one in either direction:
                         // a hint of 200 by 400 with a least size of 240 by 300 gives 240 by 400.
                         const QSize least = planPane_->minimumSizeHint();
                         return std::vector<Shape>{{Arrangement::ChartAboveTable, least,
                                                    planPane_->sizeHint().expandedTo(least)}};
                     },
                     [](Arrangement) {}});
    panes.push_back({QStringLiteral("Weitere Nebelparameter"), QKeySequence(Qt::Key_F8),
                     QStringLiteral("FurtherFogPane"),
                     [this]() -> QWidget* {
                         furtherFog_ = new FurtherFogPane(commands_);
                         furtherFog_->addActions({furtherFogAction_, freezeAction_, stepAction_});
                         return furtherFog_;
                     },
                     [this] {
                         // Its sentences wrap: narrow enough to stand beside the others, as
                         // tall as that makes it.
                         constexpr int kNarrow = 340;
                         // Wrapped text needs more height the narrower it is, so the height is
                         // taken at the narrow width: with a minimum of 300 and 420 needed at
                         // width 340, the pane asks for 420.
                         const int tall = std::max(furtherFog_->minimumSizeHint().height(),
                                                   furtherFog_->heightForWidth(kNarrow));
                         return std::vector<Shape>{
                             {Arrangement::ChartAboveTable, QSize(kNarrow, tall),
                              QSize(std::max(kNarrow, furtherFog_->sizeHint().width()), tall)}};
                     },
                     [](Arrangement) {}});
    inspectorWindow_ = new InspectorWindow(window_, std::move(panes));
    // These five belong to inspectorWindow_, which also connects them to its Toggle. Here they are
    // only borrowed, to stand in the menus and on the main window.
    curveAction_ = inspectorWindow_->paneAction(kCurvePane);
    probeAction_ = inspectorWindow_->paneAction(kProbePane);
    shaderAction_ = inspectorWindow_->paneAction(kShaderPane);
    planAction_ = inspectorWindow_->paneAction(kPlanPane);
    furtherFogAction_ = inspectorWindow_->paneAction(kFurtherFogPane);
    connect(inspectorWindow_, &InspectorWindow::paneShownOrHidden, this,
            &Inspector::PaneShownOrHidden);
    copyAction_ = MakeAction(this, QStringLiteral("Befehle kopieren"),
                             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    programAction_ = MakeAction(this, QStringLiteral("Programm kopieren"),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    saveAction_ =
        MakeAction(this, QStringLiteral("Bild speichern …"), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Anywhere in the program's windows, the curve window's included.
    freezeAction_ = MakeAction(this, QStringLiteral("Standbild"), QKeySequence(Qt::Key_Pause));
    freezeAction_->setCheckable(true);
    freezeAction_->setShortcutContext(Qt::ApplicationShortcut);
    stepAction_ = MakeAction(this, QStringLiteral("Einzelschritt"), QKeySequence(Qt::Key_F6));
    stepAction_->setShortcutContext(Qt::ApplicationShortcut);
    // Connected to toggled and not to triggered, because the step below holds the cubes through
    // setChecked, which emits only toggled. Further steps find the action checked already, so
    // Freeze is not called again.
    connect(freezeAction_, &QAction::toggled, this,
            [this](bool frozen) { commands_.Freeze(frozen); });
    // A step holds the cubes first, so that the degree it turns them stays to be looked at.
    connect(stepAction_, &QAction::triggered, this, [this] {
        freezeAction_->setChecked(true);
        commands_.StepAngle();
    });
    connect(copyAction_, &QAction::triggered, this, &Inspector::CopyCommands);
    connect(programAction_, &QAction::triggered, this, &Inspector::CopyProgram);
    connect(saveAction_, &QAction::triggered, this, &Inspector::SavePicture);
    saveCurveAction_ = MakeAction(this, QStringLiteral("Kurve speichern …"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveCurveAction_->setEnabled(false);
    connect(saveCurveAction_, &QAction::triggered, this, &Inspector::SaveCurve);
    copyShaderAction_ = MakeAction(this, QStringLiteral("Shader kopieren"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    connect(copyShaderAction_, &QAction::triggered, this, &Inspector::CopyShaders);
    // Whether Shader-Nebel is visible is one of the conditions UpdateWatching weighs, so it has to
    // be asked again on every change.
    connect(shaderFog_, &ShaderFog::visibilityChanged, this, [this] { UpdateWatching(); });
    const QList<QAction*> actions = {curveAction_,   copyAction_,   programAction_,
                                     saveAction_,    saveCurveAction_, freezeAction_,
                                     stepAction_,    shaderAction_, probeAction_,
                                     copyShaderAction_, planAction_, furtherFogAction_};
    // The keys work from either window, whichever control has the focus.
    window_->addActions(actions);
    inspectorWindow_->addActions(actions);
    OpenMenusWithShiftF10(*inspectorWindow_);
    // Context menu requests that no control took for itself end up at the window.
    window_->installEventFilter(this);
    OpenMenusWithShiftF10(*window_);
}

// The connections go first, because windows that are hidden or destroyed may still signal, and
// PaneShownOrHidden would then work on objects half gone. shaderFog_ is a child of this object,
// but Qt takes a deleted child off its parent's list, so it is not deleted twice. inspectorWindow_
// has no parent, so nothing else would delete it.
Inspector::~Inspector() {
    // A window of its own, so it goes here; quietly, with nothing left to tell.
    disconnect(inspectorWindow_, nullptr, this, nullptr);
    disconnect(shaderFog_, nullptr, this, nullptr);
    qApp->removeEventFilter(this);
    delete shaderFog_;
    delete inspectorWindow_;
}

void Inspector::FogApplied(const fog::FogState& fog) {
    // Stored before anything else, since UpdateInputNote below and panes made later read it from
    // here.
    applied_ = fog;
    // The pixel under the pointer changes with the fog: the next frame tells how.
    probe_.Reset();
    shaderFog_->FogApplied(fog);
    if (planPane_)
        planPane_->ShowFog(fog);
    if (curveWindow_)
        curveWindow_->ShowFog(fog);
    // The note quotes the distances OpenGL has now, so it can change even though the typed texts
    // did not.
    UpdateInputNote();
}

void Inspector::ExtrasApplied(const fog::FogExtras& extras) {
    extrasApplied_ = extras;
    // The distance the probe's pixel is fogged at, and the face it shows, may be others now.
    probe_.Reset();
    shaderFog_->ExtrasApplied(extras);
    if (planPane_)
        planPane_->ShowExtras(extras);
}

void Inspector::RangeTextsChanged(const std::string& start, const std::string& end) {
    // The panel reads these texts first; what it made of them shows in what OpenGL got.
    startText_ = QString::fromStdString(start);
    endText_ = QString::fromStdString(end);
    UpdateInputNote();
}

// InputNote gives an empty string for a text that is a number, and those are dropped before
// joining: if only the start is unreadable, the result is one line with no blank one after it. The
// text is also kept in inputNote_, for a curve window made later.
void Inspector::UpdateInputNote() {
    QStringList notes;
    notes << InputNote(QStringLiteral("Start"), startText_, applied_.fogStart);
    notes << InputNote(QStringLiteral("Ende"), endText_, applied_.fogEnd);
    notes.removeAll(QString());
    inputNote_ = notes.join(QLatin1Char('\n'));
    if (curveWindow_)
        curveWindow_->ShowInputNote(inputNote_);
}

// Serves at most two kinds of request per frame. A picture to save comes first and ends the call,
// leaving the probe and pictureDue_ for a later frame. Otherwise the probe is read, and then the
// probe pane's picture is drawn if it is due.
void Inspector::FrameFinished(std::int32_t angle) {
    shaderFog_->FrameFinished(angle);
    if (planPane_ && inspectorWindow_->PaneShown(kPlanPane))
        planPane_->ShowAngle(angle);
    if (framePending_) {
        framePending_ = false;
        // The frame is read in device pixels: a view 400 wide at a ratio of 1.5 gives a side of
        // 600. The width alone is enough because the view is treated as square, here and in
        // PointerAt.
        const qreal scale = view_->devicePixelRatioF();
        const QImage frame = ReadFrame(qRound(view_->width() * scale));
        UpdateWatching();
        // Asked outside the frame, which must be shown before anything waits on the user.
        QTimer::singleShot(0, this, [this, frame] { AskAndSave(frame); });
        return;
    }
    // The local copy covers this frame only. It also becomes true when the probe was read, while
    // the member stands for a picture asked for by PaneShownOrHidden and is cleared at the end.
    bool pictureDue = pictureDue_;
    if (pointerOverView_ && ProbeWanted() && probe_.Due(freezeAction_->isChecked())) {
        const fog::ProbeSample sample = probe_.Read(angle, applied_, extrasApplied_);
        if (curveWindow_)
            curveWindow_->ShowProbe(sample);
        if (probePane_)
            probePane_->ShowProbe(sample);
        if (planPane_)
            planPane_->ShowProbe(sample);
        pictureDue = true;
    }
    // probePane_ needs no null check here: PictureWanted holds only for a pane in front, and a
    // pane can be in front only once its content has been made.
    if (PictureWanted() && pictureDue) {
        // The picture of the frame with the probe's cross, beside the view and never over it:
        // read with the probe's pixel, and once when the pane comes to be seen.
        const qreal scale = view_->devicePixelRatioF();
        std::optional<QPoint> at;
        // Scaled and floored as in PointerAt, but with y still counted from the top, as in a
        // QImage. With the pointer away from the view, the picture is shown without a cross.
        if (pointerOverView_)
            at = QPoint(static_cast<int>(std::floor(probeAt_.x() * scale)),
                        static_cast<int>(std::floor(probeAt_.y() * scale)));
        probePane_->ShowFrame(ReadFrame(qRound(view_->width() * scale)), at);
    }
    if (pictureDue_) {
        pictureDue_ = false;
        UpdateWatching();
    }
}

// Toggle hides a pane only if it is in front. One that lies behind another tab is brought forward
// first, so it takes a second call to hide it. The same holds for the other four Toggle methods.
void Inspector::ToggleCurveWindow() {
    inspectorWindow_->Toggle(kCurvePane);
}

void Inspector::ToggleShaderWindow() {
    inspectorWindow_->Toggle(kShaderPane);
}

void Inspector::ToggleProbePane() {
    inspectorWindow_->Toggle(kProbePane);
}

void Inspector::TogglePlanPane() {
    inspectorWindow_->Toggle(kPlanPane);
}

void Inspector::ToggleFurtherFogPane() {
    inspectorWindow_->Toggle(kFurtherFogPane);
}

void Inspector::CopyShaders() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(shaderFog_->CopiedText()));
}

// Works without any pane having been opened, since it writes out the kept state, which starts with
// the default fog.
void Inspector::CopyCommands() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(fog::FogCommands(applied_, extrasApplied_)));
}

void Inspector::CopyProgram() {
    // The view's size in Qt's logical pixels, which are the learner's window's too.
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        fog::FogProgram(applied_, commands_.DrawnAngle(), view_->width(), view_->height(),
                        extrasApplied_)));
}

// Only starts the saving; FrameFinished reads the picture and AskAndSave writes it. Without an
// open view no frame would come and framePending_ would stay set, so that case is refused at once.
// Calling it again before the frame arrives still saves one picture, as there is just the one
// flag.
void Inspector::SavePicture() {
    if (!commands_.ViewOpen()) {
        QMessageBox::critical(window_, kSaveTitle,
                              QStringLiteral("Es gibt kein Bild: die OpenGL-Ansicht ist nicht "
                                             "geöffnet."));
        return;
    }
    // The next finished frame is the one saved.
    framePending_ = true;
    UpdateWatching();
    commands_.RequestFrame();
}

void Inspector::AskAndSave(const QImage& frame) {
    const QString path =
        AskWhereToSave(window_, {kSaveTitle, QStringLiteral("SavePictureDialog"),
                                 DefaultPicturePath(), QStringLiteral("PNG-Bilder (*.png)")});
    // An empty path means that no file was chosen, which is not reported as a failure.
    // WritePicture in turn answers with an empty text when it has succeeded.
    if (path.isEmpty())
        return;
    const QString failure = WritePicture(frame, path);
    if (!failure.isEmpty())
        SayNotSaved(window_, kSaveTitle, QStringLiteral("Das Bild"), path, failure);
}

void Inspector::SaveCurve() {
    // The menu entry is disabled while the pane is not shown, but this method can be called
    // directly too, even before the window has been made.
    if (!curveWindow_ || !curveWindow_->isVisible())
        return;
    const QString path = AskWhereToSave(
        curveWindow_, {kSaveCurveTitle, QStringLiteral("SaveCurveDialog"),
                       PicturesFolderPath(QStringLiteral("brumalis-nebelkurve.png")),
                       QStringLiteral("PNG-Bilder (*.png);;SVG-Zeichnungen (*.svg)")});
    // The window may have gone while the dialog was open.
    if (path.isEmpty() || !curveWindow_->isVisible())
        return;
    // Written from the chart as it stands after the dialog, whereas AskAndSave gets a frame that
    // was read before its dialog opened.
    const QString failure = WriteChart(*curveWindow_->chart(), path);
    if (!failure.isEmpty())
        SayNotSaved(curveWindow_, kSaveCurveTitle, QStringLiteral("Die Kurve"), path, failure);
}

// The menu is built on first use and then reused. It holds the same QAction objects as the
// windows, so check marks and enabled states agree everywhere without being copied. popup returns
// at once and does not wait for a choice.
void Inspector::ShowMenu(const QPoint& globalPos) {
    if (!menu_) {
        menu_ = new QMenu(window_);
        menu_->setObjectName(QStringLiteral("InspectorMenu"));
        // What a screen reader announces as the menu opens.
        menu_->setAccessibleName(QStringLiteral("Nebel-Inspektor"));
        menu_->addActions({curveAction_, probeAction_, copyAction_, programAction_, saveAction_,
                           saveCurveAction_});
        menu_->addSeparator();
        menu_->addActions({shaderAction_, copyShaderAction_});
        menu_->addActions({furtherFogAction_, planAction_});
        menu_->addSeparator();
        menu_->addActions({freezeAction_, stepAction_});
    }
    menu_->popup(globalPos);
}

// Installed on the main window for good, and on the whole application while the probe is wanted.
// An application filter runs before an object's own, so a menu request for the main window may
// arrive that way first; returning true ends its delivery, and only one menu opens.
bool Inspector::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu: {
        if (watched != window_)
            break;
        const auto* request = static_cast<QContextMenuEvent*>(event);
        // A request from the keyboard has no pointer position that matters, so the menu opens in
        // the middle of the view.
        if (request->reason() == QContextMenuEvent::Keyboard) {
            ShowMenu(view_->mapToGlobal(view_->rect().center()));
            return true;
        }
        // Right clicks elsewhere in the main window, on the panel for example, keep their usual
        // handling.
        if (view_->rect().contains(view_->mapFromGlobal(request->globalPos()))) {
            ShowMenu(request->globalPos());
            return true;
        }
        break;
    }
    // Only while the curve or the probe is in sight does the inspector watch the whole
    // application.
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Qt delivers a move to the native window object as well as to the widget under the
        // pointer. That object is not a widget and does not lie in the view, so without the
        // isWidgetType test each move over the view would first clear the probe.
        if (InView(watched))
            PointerAt(move->globalPosition().toPoint());
        else if (pointerOverView_ && watched->isWidgetType())
            PointerGone();
        break;
    }
    // When the pointer leaves the view for another program, no move over a different widget
    // follows, so only this event ends the probe.
    case QEvent::Leave:
        if (pointerOverView_ && InView(watched))
            PointerGone();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Walks up the parents, so that events sent to a child of the view count as the view's own. A null
// object gives false.
bool Inspector::InView(QObject* object) const {
    for (QObject* o = object; o != nullptr; o = o->parent())
        if (o == view_)
            return true;
    return false;
}

// Asks for panes in front, not merely shown: behind another tab nobody sees the findings, and the
// application need not be watched for them.
bool Inspector::ProbeWanted() const {
    return inspectorWindow_->InFront(kCurvePane) || inspectorWindow_->InFront(kPlanPane) ||
           PictureWanted();
}

bool Inspector::PictureWanted() const {
    return inspectorWindow_->InFront(kProbePane);
}

// Runs whenever a pane is shown, hidden or changes places with another tab, so it is often called
// with nothing changed for the probe. probing_ remembers the last answer, so the application
// filter is added or removed only on a real change.
void Inspector::PaneShownOrHidden() {
    saveCurveAction_->setEnabled(inspectorWindow_->PaneShown(kCurvePane));
    const bool probing = ProbeWanted();
    if (probing != probing_) {
        probing_ = probing;
        if (probing) {
            qApp->installEventFilter(this);
            // The pointer may already rest on the view, and without a move no event would tell of
            // it.
            PointerAt(QCursor::pos());
        } else {
            qApp->removeEventFilter(this);
            PointerGone();
        }
    }
    // A picture that is no longer in sight is cancelled, otherwise pictureDue_ would keep the
    // frames watched. One already due is not asked for twice.
    if (!PictureWanted())
        pictureDue_ = false;
    else if (!pictureDue_) {
        // The picture is drawn from the next frame.
        pictureDue_ = true;
        commands_.RequestFrame();
    }
    UpdateWatching();
}

// Takes a position on the screen, from the mouse, the cursor or StepProbe. Outside the view, or
// with the view hidden, it ends a running probe and otherwise does nothing.
void Inspector::PointerAt(const QPoint& globalPos) {
    const QPoint local = view_->mapFromGlobal(globalPos);
    if (!view_->rect().contains(local) || !view_->isVisible()) {
        if (pointerOverView_)
            PointerGone();
        return;
    }
    const qreal scale = view_->devicePixelRatioF();
    const int side = qRound(view_->width() * scale);
    const int x = static_cast<int>(std::floor(local.x() * scale));
    const int y = static_cast<int>(std::floor(local.y() * scale));
    // OpenGL counts rows from the bottom, Qt from the top, so y is turned over. In a view 400 wide
    // at a ratio of 1.5, the point (10, 20) becomes x 15 and y 30 of 600, and the probe is aimed
    // at (15, 569).
    probe_.Aim(x, side - 1 - y, side);
    pointerOverView_ = true;
    // Kept in logical pixels, as StepProbe adds its steps to it and FrameFinished scales it
    // itself.
    probeAt_ = local;
    UpdateWatching();
    // The probe reads its pixel from a frame, which held cubes draw only when asked to.
    commands_.RequestFrame();
}

// Steps are logical pixels, with positive dy going down, and stop at the view's edge: in a view
// 400 wide, 10 to the right of 398 ends at 399. Afterwards pointerOverView_ is true although the
// mouse may be elsewhere; its next move over a widget outside the view ends the probe through
// eventFilter.
void Inspector::StepProbe(int dx, int dy) {
    const QRect inView = view_->rect();
    const QPoint from = pointerOverView_ ? probeAt_ : inView.center();
    const QPoint to(std::clamp(from.x() + dx, inView.left(), inView.right()),
                    std::clamp(from.y() + dy, inView.top(), inView.bottom()));
    // Read as the pointer's pixel is, until the pointer moves over the view again.
    PointerAt(view_->mapToGlobal(to));
}

// An empty sample tells each pane to show no finding. The cross needs its own call, because with
// the probe gone no new picture is drawn that would leave it out.
void Inspector::PointerGone() {
    pointerOverView_ = false;
    probe_.Reset();
    if (curveWindow_)
        curveWindow_->ShowProbe(std::nullopt);
    if (planPane_)
        planPane_->ShowProbe(std::nullopt);
    if (probePane_) {
        probePane_->ShowProbe(std::nullopt);
        probePane_->MoveCross(std::nullopt);
    }
    UpdateWatching();
}

// The one place that switches the reporting of frames on or off. It works out the answer afresh
// from all its users, so one that finishes cannot switch it off for another, and it calls
// WatchFrames only when the answer changes. Grundriss counts while it is shown at all, even behind
// another tab, unlike the probe, which needs a pane in front.
void Inspector::UpdateWatching() {
    // Grundriss follows the cubes' angle while it shows.
    const bool wanted = framePending_ || shaderFog_->Visible() || pictureDue_ ||
                        inspectorWindow_->PaneShown(kPlanPane) ||
                        (pointerOverView_ && ProbeWanted());
    if (wanted == watching_)
        return;
    watching_ = wanted;
    commands_.WatchFrames(wanted);
}

} // namespace inspector
