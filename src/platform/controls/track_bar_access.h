// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader learns of a TrackBar: its value as the window shows it (a density of
// 0,35) rather than the position the slider counts in (35).

namespace platform {

// Registers the track bar's accessible interface with Qt; once is enough, more
// calls do nothing.
void InstallTrackBarAccess();

} // namespace platform
