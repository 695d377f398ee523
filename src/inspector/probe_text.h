// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the probe says about the pixel under the pointer, in lines a learner can follow by
// hand: where the pixel is, and for each channel fog's blend with its numbers, beside what
// the frame holds there.

#include "fog/fog_probe.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace inspector {

// "Zeiger: z = 6,7, f = 0,331, Würfel 2 links, cyan", "Zeiger: Hintergrund" or, with
// no sample, "Zeiger: nicht über der Ansicht".
QString ProbeWhereLine(const std::optional<fog::ProbeSample>& sample);

// The pixel's two distances with f for each, the one the view fogs with marked:
// "Ebene |z| = 7,31 → f = 0,2345 (verwendet)", "Radial r = 7,52 → f = 0,2215"; for
// GL_EYE_PLANE_NV the planar one with its sign, "Ebene z = −7,31 → …". Nothing over the
// background or with no sample.
QStringList ProbeDistanceLines(const std::optional<fog::ProbeSample>& sample);

// The blend's heading and a row for red, green and blue, columns apart by tabs: the channel,
// the blend in the buffer's steps 0…255 with its terms as written, their sum worked out from
// them and the step it is stored as, and the frame's value there:
// "G\t0,3310·255 + 0,6690·0 = 84,41 → 84\t84". The background is not fogged but cleared to
// the fog colour: "G\tC_Nebel = 128,00 → 128\t128". Nothing with no sample.
QStringList BlendRows(const std::optional<fog::ProbeSample>& sample);
// The first of them, the same for every sample.
QString BlendHeading();

} // namespace inspector
