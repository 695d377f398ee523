// SPDX-License-Identifier: GPL-3.0-or-later
#include "view/fog_extras_gl.h"

#include "fog/eye.h"

#include <GL/glext.h>
#include <cstdio>
#include <cstring>

namespace view {

namespace {

// Asks the current context which optional fog state it offers, then issues only the calls that
// context has. QueryFogExtras fills a record that ApplyFogExtras and FrameExtrasOf consult, so it
// has to run again for a new context. These checks let one set of names serve both the core and
// the extension form.
static_assert(GL_FOG_COORD_SRC == GL_FOG_COORDINATE_SOURCE_EXT);
static_assert(GL_FOG_COORD == GL_FOG_COORDINATE_EXT);
static_assert(GL_FRAGMENT_DEPTH == GL_FRAGMENT_DEPTH_EXT);

// glGetString gives null when it fails, for instance without a current context; the empty string
// then makes the extension search and the version test answer no.
const char* GlString(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// A whole word of the extension string, not a prefix of a longer name.
bool HasExtension(const char* extensions, const char* name) {
    const std::size_t length = std::strlen(name);
    // The search resumes one character on, so a longer name that contains this one cannot hide a
    // whole match further along.
    for (const char* at = std::strstr(extensions, name); at != nullptr;
         at = std::strstr(at + 1, name)) {
        // The comparison with the start comes first, which keeps at[-1] from reading before the
        // string.
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends)
            return true;
    }
    return false;
}

bool AtLeast14(const char* version) {
    int major = 0;
    int minor = 0;
    // Text after the second number is ignored: "1.4.2" gives 1 and 4. A string that does not begin
    // with a number counts as too old.
    if (std::sscanf(version, "%d.%d", &major, &minor) != 2)
        return false;
    return major > 1 || (major == 1 && minor >= 4);
}

GLenum DistanceModeEnum(fog::DistanceMode mode) {
    switch (mode) {
    case fog::DistanceMode::EyePlane:
        // The extension names no enumerant of its own for it: OpenGL's GL_EYE_PLANE.
        return GL_EYE_PLANE;
    case fog::DistanceMode::EyeRadial:
        return GL_EYE_RADIAL_NV;
    case fog::DistanceMode::EyePlaneAbsolute:
        break;
    }
    return GL_EYE_PLANE_ABSOLUTE_NV;
}

GLenum HintEnum(fog::FogHint hint) {
    switch (hint) {
    case fog::FogHint::Fastest:
        return GL_FASTEST;
    case fog::FogHint::Nicest:
        return GL_NICEST;
    case fog::FogHint::DontCare:
        break;
    }
    return GL_DONT_CARE;
}

} // namespace

FogExtrasGl QueryFogExtras(const GlFunctionLookup& lookup) {
    FogExtrasGl gl;
    FogExtrasOffer& offer = gl.offer;
    offer.known = true;
    offer.version = GlString(GL_VERSION);
    offer.renderer = GlString(GL_RENDERER);
    const char* extensions = GlString(GL_EXTENSIONS);
    offer.distanceMode = HasExtension(extensions, "GL_NV_fog_distance");
    offer.coreFogCoord = AtLeast14(offer.version.c_str());
    const char* entry = offer.coreFogCoord ? "glFogCoordf"
                        : HasExtension(extensions, "GL_EXT_fog_coord") ? "glFogCoordfEXT"
                                                                       : nullptr;
    if (entry != nullptr && lookup)
        gl.fogCoordf = reinterpret_cast<void (*)(GLfloat)>(lookup(entry));
    // Taken from the pointer, not from the version or extension, because the lookup may be empty
    // or return null; a true value thus guarantees a callable fogCoordf.
    offer.fogCoord = gl.fogCoordf != nullptr;
    return gl;
}

void ApplyFogExtras(const fog::FogExtras& extras, const FogExtrasGl& gl) {
    if (gl.offer.distanceMode)
        glFogi(GL_FOG_DISTANCE_MODE_NV, static_cast<GLint>(DistanceModeEnum(extras.distanceMode)));
    // Needs no guard, since the fog hint is part of OpenGL from 1.0 on.
    glHint(GL_FOG_HINT, HintEnum(extras.hint));
    if (gl.offer.fogCoord)
        glFogi(GL_FOG_COORD_SRC, extras.coordSource == fog::FogCoordSource::FogCoord
                                     ? GL_FOG_COORD
                                     : GL_FRAGMENT_DEPTH);
}

FrameExtras FrameExtrasOf(const fog::FogExtras& extras, const FogExtrasGl& gl) {
    FrameExtras frame;
    // Only the address is kept, so the caller's extras must outlive the frame.
    frame.extras = &extras;
    // Otherwise the pointer stays null, and DrawCubes sends no fog coordinates.
    if (extras.coordSource == fog::FogCoordSource::FogCoord && gl.offer.fogCoord)
        frame.fogCoordf = gl.fogCoordf;
    return frame;
}

fog::TFogColor ClearColor(const fog::FogState& fog, const fog::FogExtras& extras) {
    return extras.clearWithFogColor ? fog.fogColor : extras.clearColor;
}

void LoadEye(const FrameExtras& frame) {
    glLoadIdentity();
    if (frame.extras == nullptr || fog::EyeAtStart(*frame.extras))
        return;
    // The same two calls as the copied program's, so both come to the same floats; the
    // matrix they make is fog::EyeModelView's.
    glTranslatef(0.0f, 0.0f, frame.extras->eyeForward);
    // Issued second, the rotation acts on the vertices first, so the eye steps along its turned
    // view direction; swapped, it would step along the unturned z axis.
    glRotatef(-frame.extras->eyeTurnDegrees, 0.0f, 1.0f, 0.0f);
}

} // namespace view
