// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/fog_state.h"

namespace view {

const FogEntryPoints& OpenGLFogEntryPoints() {
    static const FogEntryPoints entryPoints{&glFogf, &glFogfv};
    return entryPoints;
}

void ApplyFog(const fog::FogState& fog, const FogEntryPoints& gl) {
    gl.fogfv(GL_FOG_COLOR, reinterpret_cast<const GLfloat*>(&fog.fogColor));
    // The mode is an enum, but glFogf takes it as a float. Its values are small whole numbers, so
    // the cast loses nothing: GL_EXP2, 2049, arrives as 2049.0f.
    gl.fogf(GL_FOG_MODE, static_cast<GLfloat>(fog.fogMode));
    gl.fogf(GL_FOG_DENSITY, fog.fogDensity);
    gl.fogf(GL_FOG_START, fog.fogStart);
    gl.fogf(GL_FOG_END, fog.fogEnd);
}

} // namespace view
