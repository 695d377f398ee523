// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two frames of the same size compared channel by channel: the largest difference in steps
// of 1/255, and a picture of where they differ, amplified so that a single step shows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace inspector {

// Rows of four bytes a pixel (red, green, blue and one that is not compared), tightly packed.
struct PixelRows {
    std::span<const std::uint8_t> bytes;
    int width = 0;
    int height = 0;
};

struct FrameDifference {
    // In steps of 1/255 over red, green and blue; -1 where the frames cannot be compared.
    int largest = -1;
    // How many pixels differ at all.
    long differing = 0;
    // One byte a pixel, the rows in the frames' order: 0 where they agree, and a step of
    // difference as kStepShade, two and more as bright as it gets.
    std::vector<std::uint8_t> shades;
};

constexpr std::uint8_t kStepShade = 128;

FrameDifference CompareFrames(const PixelRows& a, const PixelRows& b);

} // namespace inspector
