// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers and names as the inspector writes them: German, with the decimal comma.

#include "fog/fog_probe.h"
#include "fog/fog_values.h"

#include <QString>

namespace inspector {

// A 32-bit fog value as it was typed: 0.35f is "0,35", not "0,349999994039536".
QString FloatText(float value);
// `value` rounded to `decimals` places, trailing zeros dropped: "12,3", "0,05", "3".
QString RoundedText(double value, int decimals);
// The one way the inspector writes what it works out: a distance with one decimal ("6,8",
// "3,0"), a fog factor with three ("0,332", "0,020", "1,000").
QString DistanceText(double z);
QString FactorText(double f);
// A distance as the probe compares the planar and the radial one, with two decimals: "7,31".
QString ProbeDistanceText(double z);
// The fog factor as the probe's blend uses it, with four decimals: "0,3310", "1,0000".
QString BlendFactorText(double f);
// A colour channel in steps of the 8-bit buffer, given in millionths, and the step it rounds
// to (halves up), which the frame stores: 221467500 gives "221,47 → 221". Written to the
// hundredth, unless that would read as the next step: 12495000 gives "12,495 → 12".
QString StoredChannelText(long long millionths);
// The mode's equation with today's values: "GL_EXP2: f = e^-(d·z)², d = 0,35".
QString FormulaText(const fog::FogState& fog);
// The German name of a face's colour: "gelb".
QString FaceColorName(int face);

} // namespace inspector
