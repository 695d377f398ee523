// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the view's OpenGL offers of the fog's further state (fog/fog_extras.h): the inspector
// asks it to enable or disable its controls, saying why.

#include <string>

namespace view {

struct FogExtrasOffer {
    // False until the view has had a context to ask.
    bool known = false;
    // GL_NV_fog_distance: GL_FOG_DISTANCE_MODE_NV.
    bool distanceMode = false;
    // GL_FOG_COORD_SRC and glFogCoordf, of OpenGL 1.4 (coreFogCoord) or of EXT_fog_coord
    // (GL_FOG_COORDINATE_SOURCE_EXT, glFogCoordfEXT: the same enumerants).
    bool fogCoord = false;
    bool coreFogCoord = false;
    // GL_VERSION and GL_RENDERER as the driver gives them.
    std::string version;
    std::string renderer;
};

} // namespace view
