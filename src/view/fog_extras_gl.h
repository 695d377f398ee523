// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fog's further state (fog/fog_extras.h) to OpenGL: GL_FOG_DISTANCE_MODE_NV, the fog
// hint, GL_FOG_COORD_SRC, and what the frame draws differently for them (the clear colour,
// the eye, each corner's fog coordinate).

#include "fog/fog_extras.h"
#include "fog/fog_values.h"
#include "view/fog_extras_offer.h"

#include <GL/gl.h>
#include <functional>

namespace view {

// An OpenGL function by name, of the context current now (the surface's getProcAddress).
using GlFunction = void (*)();
using GlFunctionLookup = std::function<GlFunction(const char*)>;

// What the current context offers, and glFogCoordf (or glFogCoordfEXT) where it has one.
struct FogExtrasGl {
    FogExtrasOffer offer;
    void (*fogCoordf)(GLfloat coord) = nullptr;
};
FogExtrasGl QueryFogExtras(const GlFunctionLookup& lookup);

// The three state calls, each one only where the driver has it; the same calls every time,
// so the defaults are set back too.
void ApplyFogExtras(const fog::FogExtras& extras, const FogExtrasGl& gl);

// What DrawCubes needs of the further state for one frame. The default is the frame the view
// has always drawn: the identity before the cubes, no fog coordinate.
struct FrameExtras {
    const fog::FogExtras* extras = nullptr;
    // Given only while GL_FOG_COORD_SRC is GL_FOG_COORD.
    void (*fogCoordf)(GLfloat coord) = nullptr;
};
FrameExtras FrameExtrasOf(const fog::FogExtras& extras, const FogExtrasGl& gl);

// The colour the frame clears to: the fog colour, unless the learner chose another.
fog::TFogColor ClearColor(const fog::FogState& fog, const fog::FogExtras& extras);

// Where DrawCubes starts each row: the identity at the eye's start (as it always did), or the
// eye's turn and step, as the copied program issues them.
void LoadEye(const FrameExtras& frame);

} // namespace view
