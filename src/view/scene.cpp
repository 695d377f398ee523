// SPDX-License-Identifier: GPL-3.0-or-later
// The animated scene: fourteen cubes in two rows, one frame per idle turn.

#include "view/scene.h"

#include "view/cube_scene.h"

#include <utility>

namespace view {

Scene::Scene(RenderContext& context, const ViewFog& fog) : context_(context), fog_(fog) {}

void Scene::Draw(ViewObserver* watcher) {
    if (!context_.MakeCurrent())
        return;
    if (!frozen_)
        angle = NextAngle(angle);
    DrawCubes(angle, ClearColor(fog_, fog_.extras), FrameExtrasOf(fog_.extras, fog_.extrasGl));
    // The inspector's read-back, while it asks for one, sees the finished frame.
    if (watcher != nullptr)
        watcher->FrameFinished(angle);
    context_.SwapBuffers();
}

void Scene::Idle(bool& done, ViewObserver* watcher) {
    // With the view closed, or where nobody can see it (minimised, hidden, covered), there is
    // nothing to draw: let the loop sleep. Showing the view again is an event, which wakes
    // the loop for the next turn.
    if (!context_.Exposed())
        return;
    if (frozen_) {
        // Held still: one frame for what asked for it, then sleep until the next request.
        if (std::exchange(frameWanted_, false))
            Draw(watcher);
        return;
    }
    Draw(watcher);
    done = false;
}

void Scene::Freeze(bool frozen) {
    frozen_ = frozen;
    frameWanted_ = frozen;
}

void Scene::StepAngle() {
    angle = NextAngle(angle);
    RequestFrame();
}

void Scene::RequestFrame() {
    frameWanted_ = true;
}

} // namespace view
