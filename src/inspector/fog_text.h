// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers and names as the inspector writes them: German, with the decimal comma.

#include "view/fog_probe.h"
#include "view/fog_state.h"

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
// A colour channel in steps of the 8-bit buffer, with one decimal: "84,4", "255,0".
QString ChannelText(double value255);
// The mode's equation with today's values: "GL_EXP2: f = e^-(d·z)², d = 0,35".
QString FormulaText(const view::FogState& fog);
// "(105, 105, 0)"
QString BytesText(const view::Bytes& colour);
// The German name of a face's colour: "gelb".
QString FaceColourName(int face);

} // namespace inspector
