// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five values that configure OpenGL's fixed-function fog, as plain numbers: what the view
// hands to OpenGL and what the fog's mathematics works with.

#include <cstdint>

namespace fog {

// OpenGL's fog mode enumerants, with the values gl.h gives them (OpenGL 1.1, table 6.8), so
// that this library needs no OpenGL header; the view checks them against gl.h.
inline constexpr std::int32_t kExp = 0x0800;
inline constexpr std::int32_t kExp2 = 0x0801;
inline constexpr std::int32_t kLinear = 0x2601;

// Laid out as the four-float array glFogfv takes.
struct TFogColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;

    friend bool operator==(const TFogColor&, const TFogColor&) = default;
};

struct FogState {
    std::int32_t fogMode = 0;
    float fogDensity = 0.0f;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    TFogColor fogColor;
};

// What the view opens with; the controls' initial settings agree with it.
constexpr FogState kDefaultFog{kExp2, 0.35f, 0.0f, 10.0f, TFogColor{}};

// The OpenGL name of a fog mode ("GL_EXP2"), or null for a value that is none of the three.
const char* FogModeName(std::int32_t mode);

// The fog colour of a plain 0x00BBGGRR value, as the controls hold a colour that is no
// system colour reference; alpha is 0.
TFogColor FogColorOf(std::uint32_t plainColor);

} // namespace fog
