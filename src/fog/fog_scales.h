// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the controls' integer positions map to fog values: the range spinners count tenths
// of a unit, the density slider hundredths.

namespace fog {

inline long double DistanceOfPosition(int position) {
    return position / 10.0L;
}

// The spinner position for a distance: ten times it, rounded to nearest with halves to
// even, saturated to the int range (the spinner itself then clamps to its own range).
int PositionOfDistance(long double distance);

inline long double DensityOfPosition(int position) {
    return position / 100.0L;
}

} // namespace fog
