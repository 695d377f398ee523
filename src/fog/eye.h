// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The eye of fog/fog_extras.h as plain numbers: the view, the copied program, the shader twin
// and the plan of the scene all take the same modelview from here.

#include "fog/fog_extras.h"
#include "fog/projection.h"

#include <array>

namespace fog {

// Column-major, as glLoadMatrixd takes it: the eye turned by `eyeTurnDegrees` about the
// vertical axis (positive to the left) and stepped `eyeForward` units along its own line of
// sight, as the calls glTranslatef(0, 0, eyeForward); glRotatef(-eyeTurnDegrees, 0, 1, 0)
// set it up before the cubes. The identity at the defaults.
using EyeMatrix = std::array<double, 16>;
EyeMatrix EyeModelView(const FogExtras& extras);

// A point of the scene (the coordinates the cubes are placed in, the eye at the origin
// looking down -z before it turns) in eye coordinates.
EyeVector SceneToEye(const FogExtras& extras, const EyeVector& scene);

// Where the eye stands and which way it looks, in the scene's coordinates (y is up).
EyeVector EyePosition(const FogExtras& extras);
EyeVector EyeDirection(const FogExtras& extras);

// Whether the eye is where it starts: then the view loads the identity as it always did.
bool EyeAtStart(const FogExtras& extras);

} // namespace fog
