// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window tells the one watcher of its view (the fog inspector): the fog each
// time ApplyFog has handed it to OpenGL, and the finished frames, but those only while the
// watcher asks for them (ViewCommands::WatchFrames), so that otherwise the frame loop does
// nothing for it.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <cstdint>

namespace view {

class ViewObserver {
public:
    // What OpenGL has now, after a rejected edit too: the fog the view draws with.
    virtual void FogApplied(const fog::FogState& fog) = 0;
    // A frame drawn at the turn `angle`, told while it is still in the back buffer and its
    // context current, just before it is shown.
    virtual void FrameFinished(std::int32_t angle) = 0;
    // After every change of the fog's further state (fog/fog_extras.h), once it is in OpenGL.
    virtual void ExtrasApplied(const fog::FogExtras& /*extras*/) {}

protected:
    // The main window only tells; it never owns its watcher.
    ~ViewObserver() = default;
};

} // namespace view
