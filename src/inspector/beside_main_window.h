// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the curve window beside the main window, a window of the program like any other:
// placed where it fits when it opens and moved along with the main window, until the user
// moves it; from then on it stays where the user put it, also when it opens again. Escape
// closes it.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

namespace inspector {

class FogCurveWindow;

class BesideMainWindow : public QObject {
    Q_OBJECT

public:
    BesideMainWindow(QWidget* mainWindow, FogCurveWindow* curveWindow, QObject* parent);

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
    FogCurveWindow* curve_;
    // Where the curve window was sent and the window system has not yet said it is: any other
    // place it reports is the user's.
    QList<QPoint> sentTo_;
    bool userPlaced_ = false;
    QPoint mainAt_;    // the main window's frame when the curve window was last put beside it
    QPoint userFrame_; // where the user left it, frame and all
    QRect userClient_; // and its client area, when it was hidden
};

} // namespace inspector
