// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view's frame as a complete C program a learner can build and run on its own.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <cstdint>
#include <string>

namespace fog {

// One C file on GLUT (`gcc nebel.c -lglut -lGLU -lGL`) that opens a width x height window and
// draws what the view draws at `angle` in `fog`: the same projection, the same fourteen cubes
// with the same faces and transforms, written out from the scene's own tables, and the fog as
// FogCommands writes it. It draws that one angle whenever the window needs it, so its picture
// holds still. With `extras`, each further knob that differs from OpenGL's default is in it
// too: the state calls, the clear colour, the eye's turn and step before each row, and each
// corner's fog coordinate (glFogCoordf, through glutGetProcAddress) under GL_FOG_COORD.
std::string FogProgram(const FogState& fog, std::int32_t angle, int width, int height,
                       const FogExtras& extras = kDefaultExtras);

} // namespace fog
