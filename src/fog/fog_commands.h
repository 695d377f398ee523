// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog set-up as C code a learner can paste into an OpenGL 1.1 program.

#include "fog/fog_values.h"

#include <string>

namespace fog {

// Everything the picture's fog depends on: the clear to the fog colour, glEnable(GL_FOG) and
// one call per fog value, each line with a comment a learner can follow, and every float
// written so that it reads back as exactly the 32-bit value OpenGL was given (a C float
// literal, "10.0f", "0.35f"). Needs <GL/gl.h>, and <math.h> where a value is not finite.
std::string FogCommands(const FogState& fog);

// One float as the shortest C literal that reads back as the same float.
std::string FloatLiteral(float value);

// Whether FogCommands(fog) writes INFINITY or NAN, which need <math.h>.
bool NeedsMathHeader(const FogState& fog);

} // namespace fog
