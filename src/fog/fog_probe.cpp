// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_probe.h"

#include "fog/cube.h"
#include "fog/fog_factor.h"

#include <cmath>

namespace fog {

std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit) {
    if (!hit)
        return std::nullopt;
    const CubeFace& face = kCubeFaces[static_cast<std::size_t>(hit->face)];
    return FogBlend{FogFactor(fog, hit->eyeDistance),
                    {face.red, face.green, face.blue},
                    {fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue}};
}

Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit) {
    Rgb01 color = {fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue};
    if (const std::optional<FogBlend> blend = BlendAt(fog, hit))
        color = Fogged(blend->surface, fog.fogColor, blend->f);
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<int>(std::lround(255.0 * color[i]));
    return bytes;
}

} // namespace fog
