// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scene seen from above, as numbers: the world's x–z plane (x to the right, z towards the
// eye at the start, so the eye first looks down −z), the fourteen cubes' footprints, the eye
// and the two side lines of its field of view, and where on this plane the fog factor takes
// a few chosen values. The plan is what a learner draws to see why planar fog moves when the
// eye turns and radial fog does not.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"
#include "fog/projection.h"

#include <cstdint>
#include <vector>

namespace fog {

struct PlanPoint {
    double x;
    double z;
};

// From the world's plane into the eye's and back (the turn is about the vertical axis, so y
// stays as it is): the eye turned by extras.eyeTurnDegrees (positive to the left), then
// stepped extras.eyeForward units along its own line of sight. As OpenGL commands before the
// cubes: glTranslatef(0, 0, forward); glRotatef(-turn, 0, 1, 0).
PlanPoint WorldToEye(const FogExtras& extras, PlanPoint world);
PlanPoint EyeToWorld(const FogExtras& extras, PlanPoint eye);

// Where the eye stands in the world, and the unit directions of its line of sight and of its
// image plane's x axis (to its right).
struct PlanEye {
    PlanPoint at;
    PlanPoint forward;
    PlanPoint right;
};
PlanEye EyeInPlan(const FogExtras& extras);

// The unit directions in the world of the field of view's two side lines from the eye: the
// horizontal half angle is atan(tan(fovy / 2) · aspect), 45 degrees for the view.
struct FieldOfView {
    PlanPoint left;
    PlanPoint right;
};
FieldOfView FieldOfViewInPlan(const FogExtras& extras, const Perspective& p = kViewPerspective);

// Where cube `cube` (0..13, the left row nearest first, then the right) stands.
PlanPoint CubeCentreInPlan(int cube);
// The cube's footprint at the frame's angle: the outline of its shadow straight down, the
// convex hull of its eight corners turned as the scene turns them, counter-clockwise seen
// from above (x to the right, −z up).
std::vector<PlanPoint> CubeFootprint(int cube, std::int32_t angle);

// The values of f the plan draws: three, and the vanishing level, the least f at which a
// full-contrast surface still shows on an 8-bit screen (fog_factor.h, Vanished): below it
// every surface is stored as the fog colour.
inline constexpr double kVanishingLevel = 0.5 / 255.0;
inline constexpr double kPlanLevels[] = {0.9, 0.5, 0.1, kVanishingLevel};

// One line of equal f on the plan. What distance the fog factor is taken at is the distance
// mode's (GL_NV_fog_distance). OpenGL defines the distance as the one from the eye and lets
// a driver take |z_e| instead; the extension names the choices: GL_EYE_RADIAL_NV the
// distance from the eye, GL_EYE_PLANE_ABSOLUTE_NV (the default) |z_e|, GL_EYE_PLANE_NV the
// signed distance from the eye plane. Mesa takes |z_e| by default, the length of the
// eye-space position for GL_EYE_RADIAL_NV, and z_e itself for GL_EYE_PLANE_NV, negative in
// front of the eye, so that GL_EXP and GL_LINEAR (with its end beyond its start) leave
// everything in front unfogged there.
struct FogContour {
    double level;    // f on it
    bool vanishing;  // the vanishing level
    bool radial;     // a circle of radius `distance` about the eye; else a line
    // The fog distance at which f is `level`; for a line, also where it stands: z_e = eyeZ,
    // parallel to the eye's image plane (eyeZ is −distance in front of the eye, +distance
    // behind it for |z_e|, and z_e itself for the signed plane distance).
    double distance;
    double eyeZ;
};

// Every contour of kPlanLevels under `fog` for `mode` within `reach` of the eye (in fog
// distance), in the order of kPlanLevels; a level that f never takes has none, and |z_e|
// gives two lines of one level, in front of the eye and behind it. Found from the fog
// equation turned around (FogFactor's own: start = end, clamping and all) and each checked
// against FogFactor.
std::vector<FogContour> FogContours(const FogState& fog, DistanceMode mode, double reach);

// The fog distances s in [-reach, reach] at which FogFactor(fog, s) is `level` (0 < level
// < 1), ascending: GL_EXP2 takes its square and has two, the others one or none.
std::vector<double> DistancesAtLevel(const FogState& fog, double level, double reach);

} // namespace fog
