// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/fog_probe.h"

#include "view/cube.h"
#include "view/fog_factor.h"

#include <cmath>

namespace view {

// Predicts a pixel's 8-bit colour: the fog colour where no face was hit, else the face's colour
// fogged for the hit's distance. The hit's face must be a valid index into kCubeFaces.
Bytes PredictedColour(const FogState& fog, const std::optional<FaceHit>& hit) {
    Rgb01 colour = {fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue};
    if (hit) {
        const CubeFace& face = kCubeFaces[static_cast<std::size_t>(hit->face)];
        colour = Fogged({face.red, face.green, face.blue}, fog.fogColor,
                        FogFactor(fog, hit->eyeDistance));
    }
    Bytes bytes{};
    // Rounds to nearest: 0.5 becomes 127.5 and then 128.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<int>(std::lround(255.0 * colour[i]));
    return bytes;
}

} // namespace view
