// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the inspector may set beyond the panel's five fog values: OpenGL's other fog state, the
// clear colour and the eye. Every default is OpenGL's own, or the frame the program has always
// drawn, so that until the learner changes one of them the picture is the panel's alone.

#include "fog/fog_values.h"

namespace fog {

// GL_FOG_DISTANCE_MODE_NV (GL_NV_fog_distance): what distance the fog factor is taken at.
// The extension's default is GL_EYE_PLANE_ABSOLUTE_NV, |z_e|.
enum class DistanceMode { EyePlaneAbsolute, EyePlane, EyeRadial };

// glHint(GL_FOG_HINT, …): GL_DONT_CARE is OpenGL's default.
enum class FogHint { DontCare, Fastest, Nicest };

// GL_FOG_COORD_SRC (OpenGL 1.4; GL_FOG_COORDINATE_SOURCE_EXT of EXT_fog_coord): the fragment's
// depth, OpenGL's default, or a coordinate given per vertex.
enum class FogCoordSource { FragmentDepth, FogCoord };

struct FogExtras {
    DistanceMode distanceMode = DistanceMode::EyePlaneAbsolute;
    FogHint hint = FogHint::DontCare;
    FogCoordSource coordSource = FogCoordSource::FragmentDepth;
    // The view clears to the fog colour unless this is false; then to `clearColor`.
    bool clearWithFogColor = true;
    TFogColor clearColor{};
    // The eye turned about the vertical axis (degrees, positive to the left, -60 … 60) and
    // stepped along its own view (units, positive forward), applied before the cubes.
    float eyeTurnDegrees = 0.0f;
    float eyeForward = 0.0f;

    friend bool operator==(const FogExtras&, const FogExtras&) = default;
};

inline constexpr FogExtras kDefaultExtras{};

} // namespace fog
