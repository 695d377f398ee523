// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The animated scene and its frame loop: fourteen cubes in two rows, one frame per idle turn,
// turned one degree further each frame unless held still. The main window owns one; its
// DrawScene and ApplicationEvents1Idle call into it.

#include "view/fog.h"
#include "view/render_context.h"
#include "view/view_observer.h"

#include <cstdint>

namespace view {

class Scene {
public:
    Scene(RenderContext& context, const ViewFog& fog);

    // One frame, where the view is open: `watcher`, where there is one, sees it finished
    // before it is shown.
    void Draw(ViewObserver* watcher);
    // One idle turn: a frame while the view is open and can be seen, and `done` cleared for
    // the next turn at once, unless the cubes are held still; then a frame only where one was
    // asked for, and the loop sleeps.
    void Idle(bool& done, ViewObserver* watcher);
    // Standbild: while frozen the cubes keep their angle, and the loop sleeps until something
    // asks for a frame (a fog change, a new exposure, a step, the inspector).
    void Freeze(bool frozen);
    void StepAngle();
    void RequestFrame();

    // The turn of the cubes in whole degrees, by the name the form's code reads it.
    std::int32_t angle = 0;

private:
    RenderContext& context_;
    const ViewFog& fog_;
    bool frozen_ = false;
    bool frameWanted_ = false;
};

} // namespace view
