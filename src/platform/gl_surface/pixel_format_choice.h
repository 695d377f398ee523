// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which of the window system's framebuffer configurations a pixel format request gets: the
// one with exactly the sizes asked for where there is one, else the closest, judged as the
// classic chooser does: first the flags (double buffering), then the colour, then the depth
// buffer, and only then alpha, stencil, accumulation, auxiliary buffers and samples.

#include "platform/gl_surface/gl_surface.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

// What one configuration has, in bits (buffers and samples as counts).
struct FramebufferSizes {
    bool doubleBuffered = false;
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;
    int depth = 0;
    int stencil = 0;
    int accum = 0;
    int auxBuffers = 0;
    int samples = 0;

    int ColorBits() const { return red + green + blue; }
    bool operator==(const FramebufferSizes&) const = default;
};

// Whether `sizes` is exactly what `request` asks for.
bool IsExactly(const FramebufferSizes& sizes, const PIXELFORMATDESCRIPTOR& request);

// The index in `candidates` of the configuration closest to `request`, the first of equals;
// none where there are no candidates.
std::optional<std::size_t> ClosestConfiguration(const std::vector<FramebufferSizes>& candidates,
                                                const PIXELFORMATDESCRIPTOR& request);

// "double-buffered, 24 colour bits (8 8 8), alpha 0, depth 24, stencil 8", for a message.
std::string Describe(const FramebufferSizes& sizes);

} // namespace platform
