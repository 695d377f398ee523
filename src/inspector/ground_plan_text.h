// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the plan says in words: its caption, a contour's label and the whole plan for a
// screen reader, in German with the decimal comma.

#include "fog/fog_extras.h"
#include "fog/fog_values.h"
#include "fog/ground_plan.h"

#include <QString>

namespace inspector {

// What distance the contours are of: "GL_EYE_RADIAL_NV: f über dem Abstand vom Auge r".
QString PlanCaption(fog::DistanceMode mode);
// "f = 0,9"; the vanishing level "f = 0,002: unsichtbar".
QString ContourLabel(const fog::FogContour& contour);
// The eye and every contour with its distance: "Auge 30° nach links gedreht, 2 vor. Linien
// gleichen Nebels über |z_e|: f = 0,9 bei 0,9; …"; "keine" where f takes none of the values.
QString PlanDescription(const fog::FogState& fog, const fog::FogExtras& extras, double reach);

} // namespace inspector
