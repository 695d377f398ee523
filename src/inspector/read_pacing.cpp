// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/read_pacing.h"

namespace inspector {

// After a read at 1000, a frame at 1099 waits, 1100 is due.
bool ReadPacing::Due(std::int64_t nowMs, bool held) const {
    return held || !last_ || nowMs - *last_ >= kEveryMs;
}

} // namespace inspector
