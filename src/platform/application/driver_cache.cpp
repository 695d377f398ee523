// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/driver_cache.h"

#include <cstdlib>

namespace platform {

void KeepDriverCacheOffTheDisk() {
    // Not overwritten: a user who wants the cache says so with the same variable.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

} // namespace platform
