// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/ground_fog.h"

#include <cmath>
#include <numbers>

namespace fog {

// Turns each cube corner's height under the tilt into a fog coordinate and keeps the results in
// one shared table. GroundFogCoords fills it through GroundFogCoord, which asks CornerHeight for
// the tilted y.
float CornerHeight(const Vertex& corner) {
    // The tilt's turns act on the corner last one first (as OpenGL's glRotatef calls do).
    double x = corner.x;
    double y = corner.y;
    double z = corner.z;
    for (auto turn = kCubeTilt.rbegin(); turn != kCubeTilt.rend(); ++turn) {
        const double a = static_cast<double>(turn->degrees) * std::numbers::pi / 180.0;
        const double c = std::cos(a);
        const double s = std::sin(a);
        if (turn->x != 0.0f) { // about x
            // z still needs the old y, so the new one waits in ny.
            const double ny = c * y - s * z;
            z = s * y + c * z;
            y = ny;
        } else if (turn->z != 0.0f) { // about z
            const double nx = c * x - s * y;
            y = s * x + c * y;
            x = nx;
        } else { // about y
            const double nx = c * x + s * z;
            z = -s * x + c * z;
            x = nx;
        }
    }
    return static_cast<float>(y);
}

float GroundFogCoord(const Vertex& corner) {
    const float depth = kGroundFogTop - CornerHeight(corner);
    // Height 0.25 gives depth 0.75 and coordinate 3; height 1.5 gives depth -0.5, clamped to 0.
    return depth > 0.0f ? kGroundFogPerDepth * depth : 0.0f;
}

const FaceFogCoords& GroundFogCoords() {
    // Built once, on the first call; later calls return a reference to the same table.
    static const FaceFogCoords coords = [] {
        FaceFogCoords table{};
        for (std::size_t face = 0; face < kCubeFaces.size(); ++face)
            for (std::size_t corner = 0; corner < 4; ++corner)
                table[face][corner] = GroundFogCoord(kCubeFaces[face].vertices[corner]);
        return table;
    }();
    return coords;
}

} // namespace fog
