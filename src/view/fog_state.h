// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five values that configure OpenGL's fixed-function fog, and the one place where
// they are handed to OpenGL.

#include <GL/gl.h>
#include <cstdint>

namespace view {

// Laid out as the four-float array glFogfv takes.
struct TFogColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};
static_assert(sizeof(TFogColor) == 4 * sizeof(GLfloat));

struct FogState {
    std::int32_t fogMode = 0;
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    TFogColor fogColor;
};

// What the view opens with; the controls' initial settings agree with it.
constexpr FogState kDefaultFog{GL_EXP2, 0.35f, 0.0f, 10.0f, TFogColor{}};

// The fog colour of a plain 0x00BBGGRR value, as the controls hold a colour that is no
// system colour reference; alpha is 0.
TFogColor FogColorOf(std::uint32_t plainColor);

// The two OpenGL entry points fog goes through; tests replace them to see the calls.
struct FogEntryPoints {
    void (*fogf)(GLenum pname, GLfloat param);
    void (*fogfv)(GLenum pname, const GLfloat* params);
};
const FogEntryPoints& OpenGLFogEntryPoints();

// Issues the same five calls every time, whichever value changed: colour, mode (through
// the float entry point), density, start, end.
void ApplyFog(const FogState& fog, const FogEntryPoints& gl = OpenGLFogEntryPoints());

} // namespace view
