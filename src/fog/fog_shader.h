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
enum class FogDistance { EyePlane, Radial };
// Where the factor is worked out: for every fragment, or at the corners and interpolated
// across the face, as older hardware did. OpenGL 1.1 allows either; Mesa's classic fog works
// it out for every fragment.
enum class FogEvaluation { PerFragment, PerVertex };

struct ShaderChoices {
    FogDistance distance = FogDistance::EyePlane;
    FogEvaluation evaluation = FogEvaluation::PerFragment;
    bool operator==(const ShaderChoices&) const = default;
};

struct ShaderPair {
    std::string vertex;
    std::string fragment;
    bool operator==(const ShaderPair&) const = default;
};

// The pair for `fog`'s mode and `choices`. The fixed interface: inputs `position` (location
// 0) and `color` (location 1), uniforms `modelView` and `projection`, the fog uniforms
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
