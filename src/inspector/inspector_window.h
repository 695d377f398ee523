// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Nebel-Inspektor": one top-level window of the program beside the main window, holding the
// inspector's tools as panes (Qt's dock widgets), which the user can move, tab together and
// float as dock widgets can. Each pane is one entry of the table it is made with. A pane's key
// shows the window with that pane in front, and hides the window again where that pane is all
// it shows. The window is placed once, when it is first shown, beside the main window where
// the screen has the most room, its panes arranged to fit there (pane_layout.h); from then on
// the window manager and the user own its place, and the window keeps its arrangement for the
// run (nothing of it is written anywhere). A pane shown for the first time later is arranged
// in with the others, the window growing into the room it lies in. Escape hides it.

#include "inspector/pane_layout.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;

namespace inspector {

struct PaneEntry {
    QString title;
    QKeySequence key;
    QString objectName;
    // The pane's content, made when the pane is first shown; the window takes it over.
    std::function<QWidget*()> make;
    // Its forms as it measures them, and one of them taken.
    std::function<std::vector<Shape>()> forms;
    std::function<void(Arrangement)> arrange;
};

class InspectorWindow : public QMainWindow {
    Q_OBJECT

public:
    InspectorWindow(QWidget* mainWindow, std::vector<PaneEntry> panes);
    ~InspectorWindow() override;

    // Checked while the pane is shown in the shown window; its key toggles it (Toggle).
    QAction* paneAction(std::size_t pane) const;
    // Null until the pane is first shown.
    QWidget* content(std::size_t pane) const;
    QDockWidget* dock(std::size_t pane) const;
    // Shown in the window, in front or behind another tabbed with it.
    bool PaneShown(std::size_t pane) const;
    bool InFront(std::size_t pane) const;

    // Shows the window with `pane` in front; hides the pane, or the window where it shows that
    // pane alone, where it is in front already.
    void Toggle(std::size_t pane);
    void ShowPane(std::size_t pane);

signals:
    // A pane's content came to be seen or ceased to be (hidden, behind a tab, the window gone).
    void paneShownOrHidden(std::size_t pane);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class InspectorWindowTestAccess; // tests read the layout it chose

    QDockWidget* Made(std::size_t pane);
    // Made and not hidden, whether the window is shown or not.
    bool Kept(std::size_t pane) const;
    // The panes shown and docked, in the table's order.
    std::vector<std::size_t> Docked() const;
    std::vector<PaneForms> FormsOf(const std::vector<std::size_t>& panes);
    PaneChrome Chrome() const;
    Surroundings Around() const;
    // Lays out the docked panes as `placement` says and gives the window its frame.
    void Apply(const std::vector<std::size_t>& panes, const std::vector<PaneForms>& forms,
               const InspectorPlacement& placement);
    void UpdateActions();

    QWidget* main_;
    std::vector<PaneEntry> entries_;
    std::vector<QAction*> actions_;
    std::vector<QDockWidget*> docks_;
    std::vector<bool> inFront_; // as each dock last told
    bool placed_ = false;
    // Where it was when last hidden: a window shown again by Qt under X11 may come back with
    // its client area where its frame was.
    std::optional<QRect> hiddenAt_;
    std::optional<QRect> hiddenFrame_; // and its frame then
    std::optional<InspectorPlacement> lastPlacement_;
};

} // namespace inspector
