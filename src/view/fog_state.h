// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one place where the fog's five values are handed to OpenGL.

#include "fog/fog_values.h"

#include <GL/gl.h>

namespace view {

static_assert(sizeof(fog::TFogColor) == 4 * sizeof(GLfloat));
static_assert(fog::kExp == GL_EXP && fog::kExp2 == GL_EXP2 && fog::kLinear == GL_LINEAR);

// The two OpenGL entry points fog goes through; tests replace them to see the calls.
struct FogEntryPoints {
    void (*fogf)(GLenum pname, GLfloat param);
    void (*fogfv)(GLenum pname, const GLfloat* params);
};
const FogEntryPoints& OpenGLFogEntryPoints();

// Issues the same five calls every time, whichever value changed: colour, mode (through
// the float entry point), density, start, end.
void ApplyFog(const fog::FogState& fog, const FogEntryPoints& gl = OpenGLFogEntryPoints());

} // namespace view
