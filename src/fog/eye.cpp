// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/eye.h"

#include <cmath>
#include <numbers>

namespace fog {

namespace {

double Radians(float degrees) {
    return static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

} // namespace

EyeMatrix EyeModelView(const FogExtras& extras) {
    // Turning the eye left by a turns the scene right about the eye: a rotation by -a about y,
    // then the step, which brings the scene `eyeForward` units nearer (+z in eye space).
    const double a = -Radians(extras.eyeTurnDegrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    return {c,   0.0, -s,  0.0,                                    // column 0
            0.0, 1.0, 0.0, 0.0,                                    // column 1
            s,   0.0, c,   0.0,                                    // column 2
            0.0, 0.0, static_cast<double>(extras.eyeForward), 1.0}; // column 3
}

EyeVector SceneToEye(const FogExtras& extras, const EyeVector& p) {
    const EyeMatrix m = EyeModelView(extras);
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

EyeVector EyeDirection(const FogExtras& extras) {
    // (0, 0, -1) turned left by the eye's turn.
    const double a = Radians(extras.eyeTurnDegrees);
    return {-std::sin(a), 0.0, -std::cos(a)};
}

EyeVector EyePosition(const FogExtras& extras) {
    const EyeVector d = EyeDirection(extras);
    const double step = static_cast<double>(extras.eyeForward);
    return {d.x * step, d.y * step, d.z * step};
}

bool EyeAtStart(const FogExtras& extras) {
    return extras.eyeTurnDegrees == 0.0f && extras.eyeForward == 0.0f;
}

} // namespace fog
