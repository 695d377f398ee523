// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog coordinate the view gives each corner with glFogCoordf when GL_FOG_COORD_SRC is
// GL_FOG_COORD: ground fog. Each corner's coordinate is how deep it lies under the top of a
// layer of fog over the ground, so the cubes' lower parts sink in it and their tops stay
// clear, near and far alike: the distance to the eye no longer counts at all.

#include "fog/cube.h"

#include <array>

namespace fog {

// The layer's top, in the scene's height (y), and how many units of fog coordinate one unit
// of depth under it gives: under the top by 1, the coordinate is 4.
inline constexpr float kGroundFogTop = 1.0f;
inline constexpr float kGroundFogPerDepth = 4.0f;

// The height of a cube's corner in the scene: the cubes stand at height 0, their tilt lifts
// or lowers a corner, and neither their spin nor the eye's turn (both about the vertical)
// changes it. So each corner has one height, whatever the frame.
float CornerHeight(const Vertex& corner);

// kGroundFogPerDepth * (kGroundFogTop - height), 0 above the top.
float GroundFogCoord(const Vertex& corner);

// GroundFogCoord of each corner of kCubeFaces, in the table's order: what the view, the
// copied program and the shader twin give OpenGL, the very same floats.
using FaceFogCoords = std::array<std::array<float, 4>, kCubeFaces.size()>;
const FaceFogCoords& GroundFogCoords();

} // namespace fog
