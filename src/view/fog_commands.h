#pragma once

// The fog set-up as C code a learner can paste into an OpenGL 1.1 program.

#include "view/fog_state.h"

#include <string>

namespace view {

// glEnable(GL_FOG) and one call per fog value, with every float written so that it reads
// back as exactly the 32-bit value OpenGL was given (a C float literal, "10.0f", "0.35f").
// Needs <GL/gl.h>, and <math.h> where a distance is infinite.
std::string FogCommands(const FogState& fog);

// One float as the shortest C literal that reads back as the same float.
std::string FloatLiteral(float value);

} // namespace view
