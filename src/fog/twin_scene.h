// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view's scene as a shader draws it: the cubes' corners as one vertex buffer, and the
// matrices the classic pipeline builds for each cube, worked out in the same float steps as
// the driver's matrix stack, so that both pictures put every corner on the same pixel.

#include "fog/fog_extras.h"

#include <array>
#include <cstdint>
#include <vector>

namespace fog {

// Column-major, as OpenGL takes a matrix.
using Matrix4 = std::array<float, 16>;

// glLoadIdentity, glTranslatef, glRotatef and glMultMatrixd as the matrix stack does them.
Matrix4 Identity();
Matrix4 Translated(const Matrix4& m, float x, float y, float z);
Matrix4 Rotated(const Matrix4& m, float degrees, float x, float y, float z);
Matrix4 Multiplied(const Matrix4& a, const Matrix4& b);

// What gluPerspective sets up for a width x height viewport.
Matrix4 ViewProjection(int width, int height);

// The modelview of each of the fourteen cubes at `angle`, in the order the view draws them.
constexpr int kCubeCount = 14;
// Seen by the eye of `extras`, turned and stepped as the view's glTranslatef and glRotatef
// calls do it before each row.
std::array<Matrix4, kCubeCount> CubeModelViews(std::int32_t angle,
                                               const FogExtras& extras = kDefaultExtras);

// One cube as triangles, each corner a position and its face's colour (six floats), the
// faces split as the driver splits a polygon: a fan about the first corner, each triangle
// led by the fan's next two corners and closed by the first. Which pixels an edge-on face
// covers depends on the corner a triangle starts with, so the order is the driver's.
std::vector<float> CubeTriangles();
constexpr int kFloatsPerCorner = 6;

// The fog coordinate of each corner of CubeTriangles, in the same order: the ground fog's,
// as the view gives it with glFogCoordf. The twin's pair reads it at this location.
std::vector<float> CubeTriangleFogCoords();
constexpr int kFogCoordLocation = 2;

} // namespace fog
