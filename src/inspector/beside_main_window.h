// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps a tool window (the curve window, the shader window) beside the main window, a window
// of the program like any other: placed where it fits when it opens and moved along with the
// main window, until the user moves it; from then on it stays where the user put it, also when
// it opens again. Escape closes it.

#include "inspector/placement.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace inspector {

// How a tool window lays itself out to fit, and where the other tool windows are.
struct Arranging {
    // The layouts it can take, the first that fits taken.
    std::function<std::vector<Shape>()> shapes;
    std::function<void(Arrangement)> arrange;
    // The frames of the other tool windows on the screen, kept clear like the main window.
    std::function<std::vector<QRect>()> taken;
    // Where none of `shapes` fits beside the main window, smaller ones that scroll, if any.
    std::function<std::vector<Shape>()> scrolledShapes = {};
};

class BesideMainWindow : public QObject {
    Q_OBJECT

public:
    BesideMainWindow(QWidget* mainWindow, QWidget* toolWindow, Arranging arranging,
                     QObject* parent);
    // The curve window and the shader window lay themselves out alike.
    template <typename Window>
    static Arranging ArrangingOf(Window* window, std::function<std::vector<QRect>()> taken);

    void Show();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class InspectorTestAccess; // tests look inside

    void Place();
    // Moved along by as much as the main window moved, where that keeps it on the screen and
    // off the main window; placed afresh otherwise.
    void Follow();

    QWidget* main_;
    QWidget* tool_;
    Arranging arranging_;
    // Where the curve window was sent and the window system has not yet said it is: any other
    // place it reports is the user's.
    QList<QPoint> sentTo_;
    bool userPlaced_ = false;
    QPoint mainAt_;    // the main window's frame when the curve window was last put beside it
    QPoint userFrame_; // where the user left it, frame and all
    QRect userClient_; // and its client area, when it was hidden
};

template <typename Window>
Arranging BesideMainWindow::ArrangingOf(Window* window,
                                        std::function<std::vector<QRect>()> taken) {
    // The wide layout first: there the picture is taller than above the rest.
    return {[window] {
                return std::vector<Shape>{window->ShapeOf(Arrangement::ChartBesideTable),
                                          window->ShapeOf(Arrangement::ChartAboveTable)};
            },
            [window](Arrangement arrangement) { window->Arrange(arrangement); }, std::move(taken),
            {}};
}

} // namespace inspector
