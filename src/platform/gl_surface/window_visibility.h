// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the X server last said of how much of a window other windows cover. Qt goes
// on calling a window exposed while others cover all of it; the server says so in a
// VisibilityNotify, which Qt reads on its connection but does not pass on.

class QWindow;

namespace platform {

// From now on, hears what the server says of `window`, whichever native window it has over
// its life. Call it before the window is first shown. Off X11 it does nothing.
void WatchVisibility(QWindow& window);

// Whether the server last said that other windows cover all of `window`'s current native
// window. False for a window not watched or not reported on yet, and off X11.
bool FullyCovered(const QWindow& window);

} // namespace platform
