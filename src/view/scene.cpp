// SPDX-License-Identifier: GPL-3.0-or-later
// The animated scene: fourteen cubes in two rows, one frame per idle turn.

#include "main.h"
#include "view/cube_scene.h"

#include <utility>

void TMainForm::DrawScene() {
    if (!MakeViewCurrent())
        return;
    if (!frozen_)
        angle = view::NextAngle(angle);
    view::DrawCubes(angle, view::ClearColor(fog, extras_), view::FrameExtrasOf(extras_, extrasGl_));
    // The inspector's read-back, while it asks for one, sees the finished frame.
    if (framesWatched_)
        observer_->FrameFinished(angle);
    surface_.SwapBuffers(hDC);
}

void TMainForm::ApplicationEvents1Idle(QObject* /*Sender*/, bool& Done) {
    // With the view closed, or where nobody can see it (minimised, hidden, covered), there is
    // nothing to draw: let the loop sleep. Showing the view again is an event, which wakes
    // the loop for the next turn.
    if (!glReady || !surface_.Exposed(hDC))
        return;
    if (frozen_) {
        // Held still: one frame for what asked for it, then sleep until the next request.
        if (std::exchange(frameWanted_, false))
            DrawScene();
        return;
    }
    DrawScene();
    Done = false;
}

void TMainForm::Freeze(bool frozen) {
    frozen_ = frozen;
    frameWanted_ = frozen;
}

void TMainForm::StepAngle() {
    angle = view::NextAngle(angle);
    RequestFrame();
}

void TMainForm::RequestFrame() {
    frameWanted_ = true;
}

std::int32_t TMainForm::DrawnAngle() const {
    return angle;
}

bool TMainForm::ViewOpen() const {
    return glReady;
}

void TMainForm::WatchFrames(bool watch) {
    // Only the observer holds these commands, so there is one to tell.
    framesWatched_ = watch;
}
