// SPDX-License-Identifier: GPL-3.0-or-later
#include "fog/fog_values.h"

namespace fog {

const char* FogModeName(std::int32_t mode) {
    switch (mode) {
    case kExp:
        return "GL_EXP";
    case kExp2:
        return "GL_EXP2";
    case kLinear:
        return "GL_LINEAR";
    default:
        return nullptr;
    }
}

TFogColor FogColorOf(std::uint32_t plainColor) {
    // The byte `shift` bits up, divided in double and rounded once to float, so 255 gives
    // exactly 1.
    const auto channel = [plainColor](int shift) {
        return static_cast<float>(((plainColor >> shift) & 0xFF) / 255.0);
    };
    return TFogColor{channel(0), channel(8), channel(16), 0.0f};
}

} // namespace fog
