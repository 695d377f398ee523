// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Both benchmark programs time their start-up with the same clock.

namespace bench {

// Milliseconds since this process was started, from the kernel's record of its start.
double MillisecondsSinceProcessStart();

} // namespace bench
