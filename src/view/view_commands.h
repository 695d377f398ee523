// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the watcher of the view (the fog inspector) may ask of the main window: to be told of
// finished frames, and to hold, step and redraw the cubes.

#include "fog/fog_extras.h"
#include "view/fog_extras_offer.h"

#include <cstdint>

namespace view {

class ViewCommands {
public:
    // Starts (true) or stops (false) telling the observer each finished frame.
    virtual void WatchFrames(bool watch) = 0;
    // Whether frames are being drawn at all.
    virtual bool ViewOpen() const = 0;
    // Standbild: the cubes hold their angle (true) or turn on (false).
    virtual void Freeze(bool frozen) = 0;
    // Turns the cubes one degree on, held or not.
    virtual void StepAngle() = 0;
    // While the cubes are held, a frame is drawn only when asked for: one more, please.
    virtual void RequestFrame() = 0;
    // The angle of the frame the view drew last.
    virtual std::int32_t DrawnAngle() const = 0;
    // The fog's further state: kept, handed to OpenGL at once where the view is open (and
    // when it opens), drawn in the next frame, and told to the observer (ExtrasApplied).
    virtual void SetFogExtras(const fog::FogExtras& extras) = 0;
    // What the view's OpenGL offers of it; not known before the view was first open.
    virtual FogExtrasOffer FogExtrasOffered() const = 0;

protected:
    ~ViewCommands() = default;
};

} // namespace view
