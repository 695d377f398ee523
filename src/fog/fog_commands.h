// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog set-up as C code a learner can paste into an OpenGL 1.1 program.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <string>

namespace fog {

// Everything the picture's fog depends on: the clear to the fog colour, glEnable(GL_FOG) and
// one call per fog value, each line with a comment a learner can follow, and every float
// written so that it reads back as exactly the 32-bit value OpenGL was given (a C float
// literal, "10.0f", "0.35f"). Needs <GL/gl.h>, and <math.h> where a value is not finite.
// With `extras`, each of the fog's further knobs that differs from OpenGL's default adds its
// call (GL_FOG_DISTANCE_MODE_NV, GL_FOG_HINT, GL_FOG_COORD_SRC), the clear colour is the
// learner's own where they chose one, and the eye's turn and step follow as modelview calls
// (EyeCommands). At the defaults the text is the one without them.
std::string FogCommands(const FogState& fog, const FogExtras& extras = kDefaultExtras);

// The same without the eye: what a program sets once, before it draws.
std::string FogStateCommands(const FogState& fog, const FogExtras& extras = kDefaultExtras);

// The eye's turn and step as the calls that put it into the modelview right after its
// glLoadIdentity, each with its comment; empty at the eye's start.
std::string EyeCommands(const FogExtras& extras);

// The OpenGL names of the further knobs' values: "GL_EYE_RADIAL_NV", "GL_NICEST", ...
const char* DistanceModeName(DistanceMode mode);
const char* FogHintName(FogHint hint);
const char* FogCoordSourceName(FogCoordSource source);

// One float as the shortest C literal that reads back as the same float.
std::string FloatLiteral(float value);

// Whether FogCommands(fog) writes INFINITY or NAN, which need <math.h>.
bool NeedsMathHeader(const FogState& fog, const FogExtras& extras = kDefaultExtras);

} // namespace fog
