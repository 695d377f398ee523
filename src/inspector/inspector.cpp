// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/inspector.h"

#include "inspector/beside_main_window.h"
#include "inspector/chart_file.h"
#include "inspector/fog_curve_window.h"
#include "inspector/frame_image.h"
#include "inspector/further_fog_pane.h"
#include "inspector/ground_plan_pane.h"
#include "inspector/input_note.h"
#include "inspector/menu_key.h"
#include "inspector/picture_file.h"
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
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace inspector {

namespace {

QAction* MakeAction(QObject* owner, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setShortcut(shortcut);
    // From anywhere in the window the action is added to, whichever control has the focus.
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// The frame of the other tool window beside the main window, where one is open.
std::vector<QRect> OtherToolWindow(const QWidget* other) {
    if (other == nullptr)
        return {};
    return {other->frameGeometry()};
}

const QString kSaveTitle = QStringLiteral("Bild speichern");
const QString kSaveCurveTitle = QStringLiteral("Kurve speichern");

} // namespace

Inspector::Inspector(QWidget* window, QWidget* view, view::ViewCommands& commands)
    : QObject(window), window_(window), view_(view), commands_(commands) {
    curveAction_ = MakeAction(this, QStringLiteral("Nebelkurve"), QKeySequence(Qt::Key_F2));
    curveAction_->setCheckable(true);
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
    connect(freezeAction_, &QAction::toggled, this,
            [this](bool frozen) { commands_.Freeze(frozen); });
    // A step holds the cubes first, so that the degree it turns them stays to be looked at.
    connect(stepAction_, &QAction::triggered, this, [this] {
        freezeAction_->setChecked(true);
        commands_.StepAngle();
    });
    connect(curveAction_, &QAction::triggered, this, &Inspector::ToggleCurveWindow);
    connect(copyAction_, &QAction::triggered, this, &Inspector::CopyCommands);
    connect(programAction_, &QAction::triggered, this, &Inspector::CopyProgram);
    connect(saveAction_, &QAction::triggered, this, &Inspector::SavePicture);
    saveCurveAction_ = MakeAction(this, QStringLiteral("Kurve speichern …"),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    saveCurveAction_->setEnabled(false);
    connect(saveCurveAction_, &QAction::triggered, this, &Inspector::SaveCurve);
    shaderAction_ = MakeAction(this, QStringLiteral("Shader-Nebel"), QKeySequence(Qt::Key_F3));
    shaderAction_->setCheckable(true);
    copyShaderAction_ = MakeAction(this, QStringLiteral("Shader kopieren"),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G));
    connect(shaderAction_, &QAction::triggered, this, &Inspector::ToggleShaderWindow);
    connect(copyShaderAction_, &QAction::triggered, this, &Inspector::CopyShaders);
    shaderFog_ = new ShaderFog(view_, [this] { commands_.RequestFrame(); }, this);
    connect(shaderFog_, &ShaderFog::visibilityChanged, this, [this](bool visible) {
        shaderAction_->setChecked(visible);
        UpdateWatching();
    });
    window_->addActions({curveAction_, copyAction_, programAction_, saveAction_, saveCurveAction_,
                         freezeAction_, stepAction_, shaderAction_, copyShaderAction_});
    // The pane of the fog's further state, as a window of its own for now.
    furtherFogAction_ =
        MakeAction(this, QStringLiteral("Weitere Nebelparameter"), QKeySequence(Qt::Key_F7));
    connect(furtherFogAction_, &QAction::triggered, this, &Inspector::ToggleFurtherFogPane);
    window_->addAction(furtherFogAction_);
    planAction_ = MakeAction(this, QStringLiteral("Grundriss"), QKeySequence(Qt::Key_F4));
    planAction_->setCheckable(true);
    connect(planAction_, &QAction::triggered, this, &Inspector::TogglePlanPane);
    window_->addAction(planAction_);
    // Context menu requests that no control took for itself end up at the window.
    window_->installEventFilter(this);
    OpenMenusWithShiftF10(*window_);
}

Inspector::~Inspector() {
    // A window of its own, so it goes here; quietly, with nothing left to tell.
    if (curveWindow_) {
        disconnect(curveWindow_, nullptr, this, nullptr);
        qApp->removeEventFilter(this);
        delete curveWindow_;
    }
    disconnect(shaderFog_, nullptr, this, nullptr);
    delete furtherFog_;
}

void Inspector::FogApplied(const fog::FogState& fog) {
    applied_ = fog;
    // The pixel under the pointer changes with the fog: the next frame tells how.
    probe_.Reset();
    shaderFog_->FogApplied(fog);
    if (planPane_)
        planPane_->ShowFog(fog);
    if (curveWindow_)
        curveWindow_->ShowFog(fog);
    UpdateInputNote();
}

void Inspector::ExtrasApplied(const fog::FogExtras& extras) {
    extrasApplied_ = extras;
    probe_.Reset();
    shaderFog_->ExtrasApplied(extras);
    if (planPane_)
        planPane_->ShowExtras(extras);
}

void Inspector::TogglePlanPane() {
    if (!planPane_) {
        planPane_ = new GroundPlanPane(window_);
        planPane_->setWindowFlag(Qt::Tool);
        planPane_->setObjectName(QStringLiteral("GroundPlanPane"));
        planPane_->addAction(planAction_);
        planPane_->ShowFog(applied_);
        planPane_->ShowExtras(extrasApplied_);
        planPane_->ShowAngle(commands_.DrawnAngle());
        connect(planPane_, &GroundPlanPane::visibilityChanged, this, [this](bool visible) {
            planAction_->setChecked(visible);
            UpdateWatching();
        });
    }
    if (planPane_->isVisible()) {
        planPane_->hide();
        return;
    }
    if (!planPane_->testAttribute(Qt::WA_Moved))
        PlacePlanPane();
    planPane_->show();
}

void Inspector::PlacePlanPane() {
    // Where it covers neither the main window nor the other tool windows that show: on the
    // right of them, on the main window's left, or below it; else on the main window's right.
    const QRect main = window_->frameGeometry();
    std::vector<QRect> taken = {main};
    if (curveWindow_ && curveWindow_->isVisible())
        taken.push_back(curveWindow_->frameGeometry());
    if (shaderFog_->Visible())
        taken.push_back(shaderFog_->window()->frameGeometry());
    int right = main.right();
    for (const QRect& r : taken)
        right = std::max(right, r.right());
    const QSize size = planPane_->sizeHint() + QSize(16, 40); // with a frame of some size
    const QRect screen = window_->screen()->availableGeometry();
    for (const QPoint at : {QPoint(right + 8, main.top()), QPoint(main.left() - 8 - size.width(),
                                                                  main.top()),
                            QPoint(main.left(), main.bottom() + 8)}) {
        const QRect frame(at, size);
        if (screen.contains(frame) &&
            std::none_of(taken.begin(), taken.end(),
                         [&](const QRect& r) { return r.intersects(frame); })) {
            planPane_->move(at);
            return;
        }
    }
    planPane_->move(main.topRight() + QPoint(8, 0));
}

void Inspector::RangeTextsChanged(const std::string& start, const std::string& end) {
    // The panel reads these texts first; what it made of them shows in what OpenGL got.
    startText_ = QString::fromStdString(start);
    endText_ = QString::fromStdString(end);
    UpdateInputNote();
}

void Inspector::UpdateInputNote() {
    QStringList notes;
    notes << InputNote(QStringLiteral("Start"), startText_, applied_.fogStart);
    notes << InputNote(QStringLiteral("Ende"), endText_, applied_.fogEnd);
    notes.removeAll(QString());
    inputNote_ = notes.join(QLatin1Char('\n'));
    if (curveWindow_)
        curveWindow_->ShowInputNote(inputNote_);
}

void Inspector::FrameFinished(std::int32_t angle) {
    shaderFog_->FrameFinished(angle);
    if (planPane_ && planPane_->isVisible())
        planPane_->ShowAngle(angle);
    if (framePending_) {
        framePending_ = false;
        const qreal scale = view_->devicePixelRatioF();
        const QImage frame = ReadFrame(qRound(view_->width() * scale));
        UpdateWatching();
        // Asked outside the frame, which must be shown before anything waits on the user.
        QTimer::singleShot(0, this, [this, frame] { AskAndSave(frame); });
        return;
    }
    if (pointerOverView_ && curveWindow_ && curveWindow_->isVisible() &&
        probe_.Due(freezeAction_->isChecked())) {
        const fog::ProbeSample sample = probe_.Read(angle, applied_, extrasApplied_);
        curveWindow_->ShowProbe(sample);
        if (planPane_)
            planPane_->ShowProbe(sample);
    }
}

void Inspector::ToggleCurveWindow() {
    if (!curveWindow_) {
        curveWindow_ = new FogCurveWindow;
        beside_ = new BesideMainWindow(
            window_, curveWindow_, BesideMainWindow::ArrangingOf(curveWindow_, [this] {
                return OtherToolWindow(shaderFog_->Visible() ? shaderFog_->window() : nullptr);
            }),
            this);
        curveWindow_->addActions(
            {curveAction_, copyAction_, programAction_, saveAction_, saveCurveAction_});
        // The same entries on a right click into the curve window.
        curveWindow_->setContextMenuPolicy(Qt::ActionsContextMenu);
        OpenMenusWithShiftF10(*curveWindow_);
        curveWindow_->AddFrameControls(freezeAction_, stepAction_);
        connect(curveWindow_, &FogCurveWindow::visibilityChanged, this,
                &Inspector::CurveWindowShownOrHidden);
        connect(curveWindow_, &FogCurveWindow::probeStepAsked, this, &Inspector::StepProbe);
        curveWindow_->ShowFog(applied_);
        curveWindow_->ShowInputNote(inputNote_);
    }
    if (curveWindow_->isVisible()) {
        curveWindow_->hide();
        return;
    }
    beside_->Show();
}

void Inspector::ToggleShaderWindow() {
    ShaderFogWindow* window = shaderFog_->window();
    if (!shaderBeside_) {
        Arranging arranging = BesideMainWindow::ArrangingOf(window, [this] {
            return OtherToolWindow(curveWindow_ && curveWindow_->isVisible() ? curveWindow_
                                                                            : nullptr);
        });
        // Scrolled rather than over the main window where the screen is too small for it.
        arranging.scrolledShapes = [window] {
            return std::vector<Shape>{window->ScrolledShapeOf(Arrangement::ChartBesideTable),
                                      window->ScrolledShapeOf(Arrangement::ChartAboveTable)};
        };
        shaderBeside_ = new BesideMainWindow(window_, window, std::move(arranging), this);
        window->addActions({shaderAction_, copyShaderAction_, freezeAction_, stepAction_});
        // The same entries on a right click into the window, beside the editors' own.
        window->setContextMenuPolicy(Qt::ActionsContextMenu);
        OpenMenusWithShiftF10(*window);
    }
    if (window->isVisible()) {
        window->hide();
        return;
    }
    shaderBeside_->Show();
}

void Inspector::ToggleFurtherFogPane() {
    if (!furtherFog_) {
        furtherFog_ = new FurtherFogPane(commands_);
        furtherFog_->setWindowFlag(Qt::Tool);
        furtherFog_->setAttribute(Qt::WA_QuitOnClose, false);
        furtherFog_->addActions({furtherFogAction_, freezeAction_, stepAction_});
        // Its sentences wrap: narrow enough to fit beside the main window, as tall as that
        // makes it.
        const auto shape = [this] {
            constexpr int kNarrow = 340;
            const int tall = std::max(furtherFog_->minimumSizeHint().height(),
                                      furtherFog_->heightForWidth(kNarrow));
            return std::vector<Shape>{{Arrangement::ChartAboveTable, QSize(kNarrow, tall),
                                       QSize(furtherFog_->sizeHint().width(), tall)}};
        };
        furtherFogBeside_ = new BesideMainWindow(
            window_, furtherFog_,
            {shape, [](Arrangement) {},
             [this] {
                 std::vector<QRect> taken;
                 for (const QWidget* other : {static_cast<QWidget*>(curveWindow_),
                                              static_cast<QWidget*>(shaderFog_->Visible()
                                                                        ? shaderFog_->window()
                                                                        : nullptr)})
                     if (other != nullptr && other->isVisible())
                         taken.push_back(other->frameGeometry());
                 return taken;
             }},
            this);
    }
    if (furtherFog_->isVisible()) {
        furtherFog_->hide();
        return;
    }
    furtherFogBeside_->Show();
}

void Inspector::CopyShaders() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(shaderFog_->CopiedText()));
}

void Inspector::CopyCommands() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(fog::FogCommands(applied_, extrasApplied_)));
}

void Inspector::CopyProgram() {
    // The view's size in Qt's pixels, which are the learner's window's too.
    QGuiApplication::clipboard()->setText(QString::fromStdString(
        fog::FogProgram(applied_, commands_.DrawnAngle(), view_->width(), view_->height(),
                       extrasApplied_)));
}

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
    if (path.isEmpty())
        return;
    const QString failure = WritePicture(frame, path);
    if (!failure.isEmpty())
        SayNotSaved(window_, kSaveTitle, QStringLiteral("Das Bild"), path, failure);
}

void Inspector::SaveCurve() {
    if (!curveWindow_ || !curveWindow_->isVisible())
        return;
    const QString path = AskWhereToSave(
        curveWindow_, {kSaveCurveTitle, QStringLiteral("SaveCurveDialog"),
                       PicturesFolderPath(QStringLiteral("brumalis-nebelkurve.png")),
                       QStringLiteral("PNG-Bilder (*.png);;SVG-Zeichnungen (*.svg)")});
    // The window may have gone while the dialog was open.
    if (path.isEmpty() || !curveWindow_->isVisible())
        return;
    const QString failure = WriteChart(*curveWindow_->chart(), path);
    if (!failure.isEmpty())
        SayNotSaved(curveWindow_, kSaveCurveTitle, QStringLiteral("Die Kurve"), path, failure);
}

void Inspector::ShowMenu(const QPoint& globalPos) {
    if (!menu_) {
        menu_ = new QMenu(window_);
        menu_->setObjectName(QStringLiteral("InspectorMenu"));
        // What a screen reader announces as the menu opens.
        menu_->setAccessibleName(QStringLiteral("Nebel-Inspektor"));
        menu_->addActions(
            {curveAction_, copyAction_, programAction_, saveAction_, saveCurveAction_});
        menu_->addSeparator();
        menu_->addActions({shaderAction_, copyShaderAction_});
        menu_->addAction(furtherFogAction_);
        menu_->addAction(planAction_);
        menu_->addSeparator();
        menu_->addActions({freezeAction_, stepAction_});
    }
    menu_->popup(globalPos);
}

bool Inspector::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu: {
        if (watched != window_)
            break;
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            ShowMenu(view_->mapToGlobal(view_->rect().center()));
            return true;
        }
        if (view_->rect().contains(view_->mapFromGlobal(request->globalPos()))) {
            ShowMenu(request->globalPos());
            return true;
        }
        break;
    }
    // Only while the curve window is open does the inspector watch the whole application.
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (InView(watched))
            PointerAt(move->globalPosition().toPoint());
        else if (pointerOverView_ && watched->isWidgetType())
            PointerGone();
        break;
    }
    case QEvent::Leave:
        if (pointerOverView_ && InView(watched))
            PointerGone();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool Inspector::InView(QObject* object) const {
    for (QObject* o = object; o != nullptr; o = o->parent())
        if (o == view_)
            return true;
    return false;
}

void Inspector::CurveWindowShownOrHidden(bool visible) {
    curveAction_->setChecked(visible);
    saveCurveAction_->setEnabled(visible);
    if (visible) {
        qApp->installEventFilter(this);
        PointerAt(QCursor::pos());
    } else {
        qApp->removeEventFilter(this);
        PointerGone();
    }
}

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
    probe_.Aim(x, side - 1 - y, side);
    pointerOverView_ = true;
    probeAt_ = local;
    UpdateWatching();
    // The probe reads its pixel from a frame, which held cubes draw only when asked to.
    commands_.RequestFrame();
}

void Inspector::StepProbe(int dx, int dy) {
    const QRect inView = view_->rect();
    const QPoint from = pointerOverView_ ? probeAt_ : inView.center();
    const QPoint to(std::clamp(from.x() + dx, inView.left(), inView.right()),
                    std::clamp(from.y() + dy, inView.top(), inView.bottom()));
    // Read as the pointer's pixel is, until the pointer moves over the view again.
    PointerAt(view_->mapToGlobal(to));
}

void Inspector::PointerGone() {
    pointerOverView_ = false;
    probe_.Reset();
    if (curveWindow_)
        curveWindow_->ShowProbe(std::nullopt);
    if (planPane_)
        planPane_->ShowProbe(std::nullopt);
    UpdateWatching();
}

void Inspector::UpdateWatching() {
    const bool wanted = framePending_ || shaderFog_->Visible() ||
                        (planPane_ && planPane_->isVisible()) ||
                        (pointerOverView_ && curveWindow_ && curveWindow_->isVisible());
    if (wanted == watching_)
        return;
    watching_ = wanted;
    commands_.WatchFrames(wanted);
}

} // namespace inspector
