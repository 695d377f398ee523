// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much of a fragment's own colour OpenGL's fog leaves at a given eye distance, worked out
// on the CPU exactly as the driver does it, so the program can show and explain its own frames.

#include "fog/fog_values.h"

#include <array>

namespace fog {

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
Rgb01 Fogged(const Rgb01& color, const TFogColor& fogColor, double f);

// Whether fog at factor f leaves nothing of a surface in a frame of 8 bits a channel: every
// channel stored equals the fog colour's. `contrast` is the surface's largest channel
// difference to the fog colour, 0..1 (1 for white in black fog); the blend differs from the
// fog colour by f · (surface − fog) in each channel. What is stored of such a difference the
// OpenGL 1.1 specification leaves open (section 4.1.7): with dithering, which is on at the
// start, either neighbouring step of the 256; without it, the step below. Mesa does not dither
// an 8-bit buffer and stores the nearest step, so with the fog colour on a step, as every
// colour from the chooser is, a difference rounds away when f · 255 · contrast < 0.5: for a
// full-contrast surface when f < 0.5/255, not 1/255. This is the driver's rule, and the frame
// test holds it to Mesa's pixels.
bool Vanished(double f, double contrast = 1.0);

} // namespace fog
