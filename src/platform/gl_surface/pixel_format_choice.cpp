// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gl_surface/pixel_format_choice.h"

#include <array>
#include <cstdlib>

namespace platform {

namespace {

// How far a size is from the one asked for, where less is closer. For colour and depth, where
// the request is the least the program counts on, any size that reaches it comes before any
// that falls short; for the rest, which the request asks to be none, nearer is closer.
struct Distance {
    int shortOf = 0;
    int by = 0;
    auto operator<=>(const Distance&) const = default;
};

Distance AtLeast(int got, int asked) {
    return {got < asked ? 1 : 0, std::abs(got - asked)};
}

Distance Near(int got, int asked) {
    return {0, std::abs(got - asked)};
}

int AccumBits(const PIXELFORMATDESCRIPTOR& request) {
    return request.cAccumBits != 0 ? request.cAccumBits
                                   : request.cAccumRedBits + request.cAccumGreenBits +
                                         request.cAccumBlueBits + request.cAccumAlphaBits;
}

// In order of importance.
std::array<Distance, 8> DistanceFrom(const FramebufferSizes& sizes,
                                     const PIXELFORMATDESCRIPTOR& request) {
    const bool wantsDouble = (request.dwFlags & PFD_DOUBLEBUFFER) != 0;
    return {Distance{sizes.doubleBuffered == wantsDouble ? 0 : 1, 0},
            AtLeast(sizes.ColorBits(), request.cColorBits),
            AtLeast(sizes.depth, request.cDepthBits),
            Near(sizes.alpha, request.cAlphaBits),
            Near(sizes.stencil, request.cStencilBits),
            Near(sizes.accum, AccumBits(request)),
            Near(sizes.auxBuffers, request.cAuxBuffers),
            Near(sizes.samples, 0)};
}

} // namespace

bool IsExactly(const FramebufferSizes& sizes, const PIXELFORMATDESCRIPTOR& request) {
    for (const Distance& d : DistanceFrom(sizes, request))
        if (d != Distance{})
            return false;
    return true;
}

std::optional<std::size_t> ClosestConfiguration(const std::vector<FramebufferSizes>& candidates,
                                                const PIXELFORMATDESCRIPTOR& request) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (!best ||
            DistanceFrom(candidates[i], request) < DistanceFrom(candidates[*best], request))
            best = i;
    return best;
}

std::string Describe(const FramebufferSizes& sizes) {
    using std::to_string;
    std::string text = sizes.doubleBuffered ? "double-buffered" : "single-buffered";
    text += ", " + to_string(sizes.ColorBits()) + " colour bits (" + to_string(sizes.red) + " " +
            to_string(sizes.green) + " " + to_string(sizes.blue) + "), alpha " +
            to_string(sizes.alpha) + ", depth " + to_string(sizes.depth) + ", stencil " +
            to_string(sizes.stencil);
    if (sizes.accum != 0)
        text += ", accumulation " + to_string(sizes.accum);
    if (sizes.auxBuffers != 0)
        text += ", " + to_string(sizes.auxBuffers) + " auxiliary buffers";
    if (sizes.samples != 0)
        text += ", " + to_string(sizes.samples) + " samples";
    return text;
}

} // namespace platform
