// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/face_pick.h"

#include "fog/cube.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace fog {

namespace {

using Vec = std::array<double, 3>;

// glRotatef's turn by `degrees` about one of the axes (0 = x, 1 = y, 2 = z).
Vec Rotate(const Vec& v, int axis, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    Vec out = v;
    out[static_cast<std::size_t>(i)] =
        c * v[static_cast<std::size_t>(i)] - s * v[static_cast<std::size_t>(j)];
    out[static_cast<std::size_t>(j)] =
        s * v[static_cast<std::size_t>(i)] + c * v[static_cast<std::size_t>(j)];
    return out;
}

// From eye space into a cube's own space: the scene turns each cube about y by the angle,
// then by 45 degrees about z, then about x (each turn applied to the cube before the last),
// so undo them the other way round.
Vec IntoCube(const Vec& v, std::int32_t angle) {
    return Rotate(Rotate(Rotate(v, 1, -angle), 2, -45.0), 0, -45.0);
}

// The face of the table that lies on side `sign` (+1 or -1) across `axis`.
int FaceOn(int axis, double sign) {
    for (std::size_t face = 0; face < kCubeFaces.size(); ++face) {
        bool on = true;
        for (const Vertex& v : kCubeFaces[face].vertices) {
            const float coordinate = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
            on = on && coordinate == static_cast<float>(sign);
        }
        if (on)
            return static_cast<int>(face);
    }
    return -1;
}

} // namespace

std::optional<FaceHit> PickFace(std::int32_t angle, const EyeVector& direction,
                                const Perspective& p) {
    return PickFace(angle, direction, kDefaultExtras, p);
}

std::optional<FaceHit> PickFace(std::int32_t angle, const EyeVector& direction,
                                const FogExtras& eye, const Perspective& p) {
    // The ray in the scene's coordinates: the eye's modelview, glTranslatef(0, 0, forward)
    // after glRotatef(-turn, 0, 1, 0), undone. The distance along the ray stays the eye's.
    const double turn = eye.eyeTurnDegrees;
    const Vec eyeAt = Rotate({0.0, 0.0, -static_cast<double>(eye.eyeForward)}, 1, turn);
    const Vec sceneDirection = Rotate({direction.x, direction.y, direction.z}, 1, turn);
    std::optional<FaceHit> nearest;
    for (std::size_t row = 0; row < kRowX.size(); ++row) {
        for (int i = 0; i < kCubesPerRow; ++i) {
            const Vec centre = {kRowX[row], 0.0, CubeCentreZ(i)};
            const Vec origin = IntoCube(
                {eyeAt[0] - centre[0], eyeAt[1] - centre[1], eyeAt[2] - centre[2]}, angle);
            const Vec dir = IntoCube(sceneDirection, angle);
            // Where the ray enters and leaves the slab of each axis; the cube is where all
            // three overlap.
            double enter = -std::numeric_limits<double>::infinity();
            double leave = std::numeric_limits<double>::infinity();
            int enterAxis = -1;
            int leaveAxis = -1;
            bool missed = false;
            for (int axis = 0; axis < 3 && !missed; ++axis) {
                const double o = origin[static_cast<std::size_t>(axis)];
                const double d = dir[static_cast<std::size_t>(axis)];
                if (d == 0.0) {
                    missed = std::abs(o) > 1.0;
                    continue;
                }
                const double t1 = (-1.0 - o) / d;
                const double t2 = (1.0 - o) / d;
                if (std::min(t1, t2) > enter) {
                    enter = std::min(t1, t2);
                    enterAxis = axis;
                }
                if (std::max(t1, t2) < leave) {
                    leave = std::max(t1, t2);
                    leaveAxis = axis;
                }
            }
            if (missed || enter > leave || leave < p.nearPlane || enterAxis < 0)
                continue;
            // A cube cut by the near plane shows its inside: the face the ray leaves by.
            const bool inside = enter < p.nearPlane;
            const double t = inside ? leave : enter;
            if (t > p.farPlane || (nearest && nearest->eyeDistance <= t))
                continue;
            const int axis = inside ? leaveAxis : enterAxis;
            const double d = dir[static_cast<std::size_t>(axis)];
            const double side = (d > 0.0) == inside ? 1.0 : -1.0;
            // The direction has z = -1, so the distance along it is the eye distance.
            nearest = FaceHit{static_cast<int>(row) * kCubesPerRow + i, FaceOn(axis, side), t};
        }
    }
    return nearest;
}

} // namespace fog
