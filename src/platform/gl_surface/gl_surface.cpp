// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/gl_surface.h"

#include "platform/gl_surface/qt_gl_surface.h"

namespace platform {

// Hands out one process-wide QtGlSurface, built on the first call.
GlSurface& NativeGlSurface() {
    static QtGlSurface surface;
    return surface;
}

} // namespace platform
