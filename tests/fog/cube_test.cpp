// SPDX-License-Identifier: GPL-3.0-or-later
// The cube as plain data. The pixel tests draw their face mask from this same table, so a
// face whose corners were out of order would fool them; this checks the table's shape.

#include "fog/cube.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

std::array<float, 3> Coordinates(const fog::Vertex& v) {
    return {v.x, v.y, v.z};
}

// The axis a face lies across and its side: all four corners share that coordinate.
std::pair<int, float> PlaneOf(const fog::CubeFace& face) {
    for (int axis = 0; axis < 3; ++axis) {
        const float first = Coordinates(face.vertices[0])[static_cast<std::size_t>(axis)];
        bool shared = true;
        for (const fog::Vertex& v : face.vertices)
            shared = shared && Coordinates(v)[static_cast<std::size_t>(axis)] == first;
        if (shared)
            return {axis, first};
    }
    return {-1, 0.0f};
}

TEST(CubeFaces, EachIsASquareOfEdgeTwoWithItsCornersInOrderAround) {
    for (std::size_t i = 0; i < fog::kCubeFaces.size(); ++i) {
        const auto& corners = fog::kCubeFaces[i].vertices;
        std::set<std::array<float, 3>> distinct;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            const auto a = Coordinates(corners[k]);
            const auto b = Coordinates(corners[(k + 1) % corners.size()]);
            distinct.insert(a);
            // Neighbours differ along exactly one edge of the cube; a diagonal here would make
            // the polygon cross itself.
            int differing = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(std::abs(a[c]), 1.0f) << "face " << i << " corner " << k;
                if (a[c] != b[c]) {
                    ++differing;
                    EXPECT_EQ(std::abs(a[c] - b[c]), 2.0f) << "face " << i << " corner " << k;
                }
            }
            EXPECT_EQ(differing, 1) << "face " << i << " corners " << k << " and next";
        }
        EXPECT_EQ(distinct.size(), 4u) << "face " << i;
    }
}

TEST(CubeFaces, CoverTheSixSidesOnceInOrderZXYWithTheirColors) {
    struct Side {
        int axis;
        float at;
        std::array<float, 3> color;
    };
    const std::array<Side, 6> expected = {{
        {2, 1.0f, {0, 0, 1}},  // blue
        {2, -1.0f, {1, 1, 0}}, // yellow
        {0, -1.0f, {1, 0, 1}}, // magenta
        {0, 1.0f, {0, 1, 1}},  // cyan
        {1, 1.0f, {0, 1, 0}},  // green
        {1, -1.0f, {1, 0, 0}}, // red
    }};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const fog::CubeFace& face = fog::kCubeFaces[i];
        const auto [axis, at] = PlaneOf(face);
        EXPECT_EQ(axis, expected[i].axis) << "face " << i;
        EXPECT_EQ(at, expected[i].at) << "face " << i;
        EXPECT_EQ((std::array<float, 3>{face.red, face.green, face.blue}), expected[i].color)
            << "face " << i;
    }
}

} // namespace
