// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// What happens to a window after its close handler ran; None keeps it open.
enum class CloseAction { None, Hide, Free };

} // namespace platform
