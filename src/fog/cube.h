// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scene's geometry as plain data: one cube, and where the fourteen copies stand.

#include <array>

namespace fog {

struct Vertex {
    float x, y, z;
};

struct CubeFace {
    float red, green, blue;
    std::array<Vertex, 4> vertices;
};

// Edge length 2 about the cube's own origin, one flat colour per face, drawn in this order.
constexpr std::array<CubeFace, 6> kCubeFaces = {{
    {0, 0, 1, {{{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}}},     // z = +1, blue
    {1, 1, 0, {{{1, 1, -1}, {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}}}}, // z = -1, yellow
    {1, 0, 1, {{{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}}}, // x = -1, magenta
    {0, 1, 1, {{{1, 1, 1}, {1, -1, 1}, {1, -1, -1}, {1, 1, -1}}}},     // x = +1, cyan
    {0, 1, 0, {{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}}},     // y = +1, green
    {1, 0, 0, {{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}}, // y = -1, red
}};

// Two rows of seven: each row starts 2 units behind the eye and steps 5 units away per cube,
// so the cubes stand at z = -3, -8, ..., -33.
constexpr std::array<float, 2> kRowX = {-4.0f, 4.0f};
constexpr float kRowStartZ = 2.0f;
constexpr float kCubeSpacing = 5.0f;
constexpr int kCubesPerRow = 7;

// Each cube is spun about the vertical axis by the frame's angle, then tilted by these turns,
// issued in this order after the spin (so the last one acts on the cube first).
struct Turn {
    float degrees, x, y, z;
};
constexpr Vertex kSpinAxis = {0, 1, 0};
constexpr std::array<Turn, 2> kCubeTilt = {{{45, 0, 0, 1}, {45, 1, 0, 0}}};

// Where the centre of a row's cube `index` (0 nearest) stands on the view axis.
constexpr float CubeCentreZ(int index) {
    return kRowStartZ - kCubeSpacing * static_cast<float>(index + 1);
}

} // namespace fog
