// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scene's drawing as plain OpenGL, with no window behind it: the main window draws its
// frames with it, and so does the benchmark's Qt-free program, so both draw alike.

#include "fog/fog_values.h"
#include "view/fog_extras_gl.h"

#include <cstdint>

namespace view {

// The angle of the next frame: 1, 2, ..., 360, then 0 again.
constexpr std::int32_t NextAngle(std::int32_t angle) {
    return angle + 1 > 360 ? 0 : angle + 1;
}

// The fixed state every frame relies on: the viewport over the whole surface, a 90-degree
// perspective, and the depth test.
void SetUpViewState(int width, int height);

// One frame short of the swap: cleared to `background` (the fog colour, so the far cubes
// sink into it), then the fourteen cubes turned by `angle` degrees; seen by the eye of
// `extras`, each corner with its fog coordinate where `extras` gives glFogCoordf.
void DrawCubes(std::int32_t angle, const fog::TFogColor& background,
               const FrameExtras& extras = {});

} // namespace view
