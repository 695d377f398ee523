// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_factor.h"

#include <algorithm>
#include <cmath>

namespace fog {

double FogFactor(const FogState& fog, double distance) {
    const double density = fog.fogDensity;
    const double start = fog.fogStart;
    const double end = fog.fogEnd;
    double f = 1.0;
    switch (fog.fogMode) {
    case kExp:
        f = std::exp(-density * distance);
        break;
    case kExp2:
        f = std::exp(-(density * distance) * (density * distance));
        break;
    case kLinear:
        // Mesa folds the equation into one multiply-add, z * scale + end * -scale with
        // scale = -1 / (end - start), and takes scale = 1 where that would divide by zero.
        f = end == start ? distance - end : (end - distance) / (end - start);
        break;
    default:
        break;
    }
    // An infinite start or end gives NaN; Mesa's clamp turns that into all fog.
    if (std::isnan(f))
        return 0.0;
    return std::clamp(f, 0.0, 1.0);
}

Rgb01 Fogged(const Rgb01& color, const TFogColor& fogColor, double f) {
    const Rgb01 fogRgb = {fogColor.red, fogColor.green, fogColor.blue};
    Rgb01 out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = f * color[i] + (1.0 - f) * fogRgb[i];
    return out;
}

bool Vanished(double f, double contrast) {
    return f * 255.0 * contrast < 0.5;
}

} // namespace fog
