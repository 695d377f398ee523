// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window tells the one watcher of its view (the fog inspector): the fog each
// time ApplyFog has handed it to OpenGL, the texts of the range edits each time one changes,
// and the finished frames, but those only while the watcher asks for them
// (ViewCommands::WatchFrames), so that otherwise the frame loop does nothing for it.
//
// The watcher is made by the library that watches, the inspector, which comes with the main
// window's library for the linker only: the window knows this interface and nothing of the
// inspector behind it.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"
#include "view/view_commands.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace view {

class ViewObserver {
public:
    virtual ~ViewObserver() = default;

    // What OpenGL has now, after a rejected edit too: the fog the view draws with.
    virtual void FogApplied(const fog::FogState& fog) = 0;
    // The start and end edits' texts as the user left them (UTF-8), told before the fog that
    // the panel made of them, and also when the panel kept the last value that made sense.
    virtual void RangeTextsChanged(const std::string& start, const std::string& end) = 0;
    // A frame drawn at the turn `angle`, told while it is still in the back buffer and its
    // context current, just before it is shown.
    virtual void FrameFinished(std::int32_t angle) = 0;
    // After every change of the fog's further state (fog/fog_extras.h), once it is in OpenGL.
    virtual void ExtrasApplied(const fog::FogExtras& /*extras*/) {}
};

// The watcher of the view of `window`, whose render panel is `panel`; `commands` is what the
// window does for it. Defined by the inspector library.
std::unique_ptr<ViewObserver> MakeViewObserver(QWidget* window, QWidget* panel,
                                               ViewCommands& commands);

// Called once the window is gone, with the exit status: returns it, or, where the watcher
// left work running that nothing can stop (a shader compiling inside the driver), ends the
// process with it at once. Defined by the inspector library.
int EndOfWatching(int status);

} // namespace view
