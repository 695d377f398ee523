// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/fog_state.h"

namespace view {

TFogColor FogColorOf(std::uint32_t plainColor) {
    // The byte `shift` bits up, divided in double and rounded once to float, so 255 gives
    // exactly 1.
    const auto channel = [plainColor](int shift) {
        return static_cast<float>(((plainColor >> shift) & 0xFF) / 255.0);
    };
    return TFogColor{channel(0), channel(8), channel(16), 0.0f};
}

const FogEntryPoints& OpenGLFogEntryPoints() {
    static const FogEntryPoints entryPoints{&glFogf, &glFogfv};
    return entryPoints;
}

void ApplyFog(const FogState& fog, const FogEntryPoints& gl) {
    gl.fogfv(GL_FOG_COLOR, reinterpret_cast<const GLfloat*>(&fog.fogColor));
    gl.fogf(GL_FOG_MODE, static_cast<GLfloat>(fog.fogMode));
    gl.fogf(GL_FOG_DENSITY, fog.fogDensity);
    gl.fogf(GL_FOG_START, fog.fogStart);
    gl.fogf(GL_FOG_END, fog.fogEnd);
}

} // namespace view
