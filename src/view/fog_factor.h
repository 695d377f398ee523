// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much of a fragment's own colour OpenGL's fog leaves at a given eye distance, worked out
// on the CPU exactly as the driver does it, so the program can show and explain its own frames.

#include "view/fog_state.h"

#include <array>

namespace view {

// The fog factor f in [0, 1] (1 = the fragment's own colour, 0 = all fog colour) under `fog`
// at eye distance `distance`. The distance is the one Mesa fogs with by default: the depth
// along the view axis, |z| in eye coordinates. (OpenGL defines it as the straight line from
// the eye and lets a driver take |z| instead.)
//   GL_EXP     f = e^-(density * z)
//   GL_EXP2    f = e^-(density * z)^2
//   GL_LINEAR  f = (end - z) / (end - start)
// clamped to [0, 1]. With start == end the division has no value and OpenGL leaves f
// undefined; Mesa turns the quotient into z - end (a ramp from all fog at the end to clear one unit beyond it), and
// this follows Mesa, the driver the program is checked against; so does a NaN from an
// infinite start or end, which Mesa clamps to 0. Any other mode leaves the colour as it is.
double FogFactor(const FogState& fog, double distance);

// A colour in 0..1 per channel (red, green, blue).
using Rgb01 = std::array<double, 3>;

// What blending `colour` with the fog colour at factor f gives, 0..1 per channel.
Rgb01 Fogged(const Rgb01& colour, const TFogColor& fogColor, double f);

} // namespace view
