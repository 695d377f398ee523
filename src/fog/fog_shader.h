// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// OpenGL's fixed-function fog written out as a GLSL 3.30 core shader pair that a learner can
// read: only the current mode's equation, with a comment on each step, and the fog values as
// uniforms whose initializers are the values OpenGL has now.

#include "fog/fog_values.h"

#include <string>

namespace fog {

// Which distance the fog takes: |z| in eye space (the distance from the plane of the eye), or
// the straight line from the eye, which does not change as the view turns. OpenGL 1.1
// (section 3.9) defines the fog distance as the straight line and lets a driver take |z|
// instead; Mesa's classic fog takes |z| unless GL_NV_fog_distance asks it for the other.
// With GL_NV_fog_distance's GL_EYE_PLANE the classic side takes z_e with its sign (measured
// of Mesa: negative before the eye, so the factor clamps to 1 under GL_EXP and GL_LINEAR).
enum class FogDistance { EyePlane, Radial, SignedEyePlane };
// Where the factor is worked out: for every fragment, or at the corners and interpolated
// across the face, as older hardware did. OpenGL 1.1 allows either; Mesa's classic fog works
// it out for every fragment.
// Or the distance at the corners, interpolated, and the factor per fragment: what Mesa's
// classic pipeline does for GL_EYE_RADIAL_NV (measured: a quad whose corners all lie at one
// distance from the eye is fogged alike all over).
enum class FogEvaluation { PerFragment, PerVertex, DistancePerVertex };

struct ShaderChoices {
    FogDistance distance = FogDistance::EyePlane;
    FogEvaluation evaluation = FogEvaluation::PerFragment;
    // GL_FOG_COORD_SRC = GL_FOG_COORD on the classic side: the distance is each corner's fog
    // coordinate (input `fogCoord`, location 2), whatever `distance` says.
    bool fogCoord = false;
    bool operator==(const ShaderChoices&) const = default;
};

struct ShaderPair {
    std::string vertex;
    std::string fragment;
    bool operator==(const ShaderPair&) const = default;
};

// The pair for `fog`'s mode and `choices`. The fixed interface: inputs `position` (location
// 0) and `color` (location 1) (and `fogCoord`, location 2, with choices.fogCoord), uniforms `modelView` and `projection`, the fog uniforms
// (`fogColor` and the mode's own of `fogDensity`, `fogStart`, `fogEnd`) and the output
// `fragColor`.
ShaderPair FogShaders(const fog::FogState& fog, ShaderChoices choices);

// What decides the text's shape rather than its numbers: a change of these needs a new
// program, a change of anything else only new uniform values.
struct ShaderShape {
    std::int32_t fogMode;
    ShaderChoices choices;
    bool operator==(const ShaderShape&) const = default;
};

// The pair as one text: each shader under a line of its own, `// vertex shader` and
// `// fragment shader`; either part compiles as it stands.
std::string JoinedShaders(const ShaderPair& pair);

// A float as GLSL writes it: the shortest text that reads back as the same float, always with
// a decimal point, and infinities as a constant expression.
std::string GlslFloat(float value);

} // namespace fog
