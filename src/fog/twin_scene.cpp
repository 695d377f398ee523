// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/twin_scene.h"

#include "fog/eye.h"
#include "fog/ground_fog.h"

#include "fog/cube.h"
#include "fog/projection.h"

#include <cmath>
#include <numbers>

namespace fog {

namespace {

// Element (row, column) of a column-major matrix.
constexpr int At(int row, int column) {
    // Translation sits in column 3, so its y is At(1, 3) = 13.
    return column * 4 + row;
}

} // namespace

Matrix4 Identity() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The product a * b: applied to a column vector, b acts first and a after it.
Matrix4 Multiplied(const Matrix4& a, const Matrix4& b) {
    Matrix4 p{};
    // Summed left to right, each product rounded to float on its own, as the stack does.
    for (int i = 0; i < 4; ++i) {
        const float ai0 = a[At(i, 0)], ai1 = a[At(i, 1)], ai2 = a[At(i, 2)], ai3 = a[At(i, 3)];
        for (int j = 0; j < 4; ++j) {
            const float t0 = ai0 * b[At(0, j)];
            const float t1 = ai1 * b[At(1, j)];
            const float t2 = ai2 * b[At(2, j)];
            const float t3 = ai3 * b[At(3, j)];
            p[At(i, j)] = ((t0 + t1) + t2) + t3;
        }
    }
    return p;
}

// Multiplies a translation in on the right, so it acts before whatever m already holds. Only
// column 3 changes; the other columns are copied from m.
Matrix4 Translated(const Matrix4& m, float x, float y, float z) {
    Matrix4 t = m;
    for (int row = 0; row < 4; ++row) {
        const float a = m[At(row, 0)] * x;
        const float b = m[At(row, 1)] * y;
        const float c = m[At(row, 2)] * z;
        t[At(row, 3)] = ((a + b) + c) + m[At(row, 3)];
    }
    return t;
}

Matrix4 Rotated(const Matrix4& m, float degrees, float x, float y, float z) {
    // The angle in radians rounded to float, and its sine and cosine in float, as the stack
    // works them out.
    const auto radians = static_cast<float>(degrees * std::numbers::pi / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    Matrix4 r = Identity();
    // The scene turns about the axes only; for those the rotation is written out directly.
    if (x == 0 && y == 0 && z != 0) {
        // An axis lying along z, x or y takes one of these three branches. Only its sign matters
        // there, not its length.
        r[At(0, 0)] = c;
        r[At(1, 1)] = c;
        // A negative axis turns the other way, which flips the sine and leaves the cosine. With +z
        // and 90 degrees, element (1, 0) is 1 and the x axis lands on y.
        r[At(0, 1)] = z < 0 ? s : -s;
        r[At(1, 0)] = z < 0 ? -s : s;
    } else if (x == 0 && z == 0 && y != 0) {
        r[At(0, 0)] = c;
        r[At(2, 2)] = c;
        r[At(0, 2)] = y < 0 ? -s : s;
        r[At(2, 0)] = y < 0 ? s : -s;
    } else if (y == 0 && z == 0 && x != 0) {
        r[At(1, 1)] = c;
        r[At(2, 2)] = c;
        r[At(1, 2)] = x < 0 ? s : -s;
        r[At(2, 1)] = x < 0 ? -s : s;
    } else {
        // The formula below holds for a unit axis only, so the axis is scaled first. It must not
        // be all zeros, or the divisions give NaN.
        const float length = std::sqrt(x * x + y * y + z * z);
        x /= length;
        y /= length;
        z /= length;
        const float oneC = 1.0f - c;
        r[At(0, 0)] = oneC * x * x + c;
        r[At(0, 1)] = oneC * x * y - z * s;
        r[At(0, 2)] = oneC * z * x + y * s;
        r[At(1, 0)] = oneC * x * y + z * s;
        r[At(1, 1)] = oneC * y * y + c;
        r[At(1, 2)] = oneC * y * z - x * s;
        r[At(2, 0)] = oneC * z * x - y * s;
        r[At(2, 1)] = oneC * y * z + x * s;
        r[At(2, 2)] = oneC * z * z + c;
    }
    return Multiplied(m, r);
}

// The aspect comes from the viewport's size, not from the Perspective's own field, so height must
// not be 0.
Matrix4 ViewProjection(int width, int height) {
    // gluPerspective works in double; the stack keeps float.
    const fog::Perspective& p = fog::kViewPerspective;
    const double aspect = static_cast<double>(width) / static_cast<double>(height);
    const double radians = p.fovyDegrees / 2 * std::numbers::pi / 180;
    const double deltaZ = p.farPlane - p.nearPlane;
    const double cotangent = std::cos(radians) / std::sin(radians);
    Matrix4 m{};
    m[At(0, 0)] = static_cast<float>(cotangent / aspect);
    m[At(1, 1)] = static_cast<float>(cotangent);
    // With near 1 and far 100 this is -101/99 and the element in column 3 is -200/99. Eye z = -1
    // then gives clip z -1 with w 1, and z = -100 gives 100 with w 100: depths -1 and 1 after the
    // division.
    m[At(2, 2)] = static_cast<float>(-(p.farPlane + p.nearPlane) / deltaZ);
    // Puts -z into w, so the division by w shrinks what is farther away.
    m[At(3, 2)] = -1.0f;
    m[At(2, 3)] = static_cast<float>(-2 * p.nearPlane * p.farPlane / deltaZ);
    return m;
}

// Builds one matrix per cube, row by row and outwards from kRowStartZ within a row. The eye's step
// is multiplied in before its turn, and both stand to the left of every cube's own placement.
std::array<Matrix4, kCubeCount> CubeModelViews(std::int32_t angle, const FogExtras& extras) {
    std::array<Matrix4, kCubeCount> out{};
    std::size_t next = 0;
    Matrix4 eye = Identity();
    if (!EyeAtStart(extras))
        eye = Rotated(Translated(eye, 0.0f, 0.0f, extras.eyeForward), -extras.eyeTurnDegrees, 0.0f,
                      1.0f, 0.0f);
    for (const float rowX : fog::kRowX) {
        // Each row starts again from the eye's matrix, so nothing carries over from the row
        // before.
        Matrix4 place = Translated(eye, rowX, 0.0f, fog::kRowStartZ);
        for (int cube = 0; cube < fog::kCubesPerRow; ++cube) {
            // The step comes before the cube and adds to the earlier ones: the third cube of a row
            // stands at kRowStartZ - 3 * kCubeSpacing.
            place = Translated(place, 0.0f, 0.0f, -fog::kCubeSpacing);
            // Spin and tilt go into a copy; in `place` they would also turn the steps to the cubes
            // that follow.
            Matrix4 m = Rotated(place, static_cast<float>(angle), fog::kSpinAxis.x,
                                fog::kSpinAxis.y, fog::kSpinAxis.z);
            // Multiplied in table order, so the last tilt acts on a corner first, the order
            // CornerHeight follows by walking the table backwards.
            for (const fog::Turn& turn : fog::kCubeTilt)
                m = Rotated(m, turn.degrees, turn.x, turn.y, turn.z);
            out[next++] = m;
        }
    }
    return out;
}

// Gives one float per triangle corner. The loops must visit faces and corners exactly as
// CubeTriangles does, since the n-th coordinate belongs to the n-th vertex there.
std::vector<float> CubeTriangleFogCoords() {
    const FaceFogCoords& coords = GroundFogCoords();
    std::vector<float> out;
    for (std::size_t f = 0; f < fog::kCubeFaces.size(); ++f)
        for (std::size_t i = 1; i + 1 < fog::kCubeFaces[f].vertices.size(); ++i)
            for (const std::size_t corner : {i, i + 1, std::size_t{0}})
                out.push_back(coords[f][corner]);
    return out;
}

std::vector<float> CubeTriangles() {
    std::vector<float> out;
    for (const fog::CubeFace& face : fog::kCubeFaces) {
        // Splits the face into a fan about corner 0: four corners give the triangles 1, 2, 0 and
        // 2, 3, 0, both wound as the face is.
        for (std::size_t i = 1; i + 1 < face.vertices.size(); ++i) {
            for (const std::size_t corner : {i, i + 1, std::size_t{0}}) {
                const fog::Vertex& v = face.vertices[corner];
                // Six floats a vertex, position then the face's colour, so a face of four corners
                // takes 36.
                out.insert(out.end(), {v.x, v.y, v.z, face.red, face.green, face.blue});
            }
        }
    }
    return out;
}

} // namespace fog
