// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_probe.h"

#include "fog/cube.h"
#include "fog/fog_factor.h"

#include <cmath>

namespace fog {

// Turns a point in eye space, or a face found under the pointer, into fog numbers. FogDistanceOf
// picks the distance the mode asks for and FogFactor turns it into f; BlendAt puts f beside the
// face's colour and the fog colour, and PredictedColor mixes the two and scales the result to
// bytes. Nothing is kept between calls, so their order is free.
double ProbeDistances::Planar() const {
    return mode == DistanceMode::EyePlane ? point.z : std::abs(point.z);
}

double FogDistanceOf(DistanceMode mode, const EyeVector& point) {
    switch (mode) {
    case DistanceMode::EyeRadial:
        return std::sqrt(point.x * point.x + point.y * point.y + point.z * point.z);
    case DistanceMode::EyePlane:
        return point.z;
    case DistanceMode::EyePlaneAbsolute:
        break;
    }
    return std::abs(point.z);
}

ProbeDistances DistancesAt(const FogState& fog, DistanceMode mode, const EyeVector& point) {
    ProbeDistances d{point, FogDistanceOf(DistanceMode::EyeRadial, point), mode, 0.0, 0.0};
    // Planar() reads only the mode and the point, both set above, so it can be called before the
    // two factors are filled in.
    d.planarF = FogFactor(fog, d.Planar());
    d.radialF = FogFactor(fog, d.radial);
    return d;
}

std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit) {
    return BlendAt(fog, hit, DistanceMode::EyePlaneAbsolute, {0.0, 0.0, -1.0});
}

Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit) {
    return PredictedColor(fog, hit, DistanceMode::EyePlaneAbsolute, {0.0, 0.0, -1.0});
}

std::optional<FogBlend> BlendAt(const FogState& fog, const std::optional<FaceHit>& hit,
                                DistanceMode mode, const EyeVector& direction) {
    if (!hit)
        return std::nullopt;
    const CubeFace& face = kCubeFaces[static_cast<std::size_t>(hit->face)];
    // The direction has z = -1, so the point seen is the eye distance times it.
    const double t = hit->eyeDistance;
    // With t = 10 and direction (0.75, 0, -1) the point is (7.5, 0, -10): the radial distance is
    // 12.5, the absolute planar one 10, the signed one -10.
    const double distance = FogDistanceOf(mode, {t * direction.x, t * direction.y, -t});
    return FogBlend{FogFactor(fog, distance),
                    {face.red, face.green, face.blue},
                    {fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue}};
}

Bytes PredictedColor(const FogState& fog, const std::optional<FaceHit>& hit, DistanceMode mode,
                     const EyeVector& direction) {
    Rgb01 color = {fog.fogColor.red, fog.fogColor.green, fog.fogColor.blue};
    if (const std::optional<FogBlend> blend = BlendAt(fog, hit, mode, direction))
        color = Fogged(blend->surface, fog.fogColor, blend->f);
    Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<int>(std::lround(255.0 * color[i]));
    return bytes;
}

} // namespace fog
