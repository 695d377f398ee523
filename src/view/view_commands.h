// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the watcher of the view (the fog inspector) may ask of the main window: to be told of
// finished frames, and to hold, step and redraw the cubes.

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

protected:
    ~ViewCommands() = default;
};

} // namespace view
