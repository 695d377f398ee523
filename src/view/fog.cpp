// SPDX-License-Identifier: GPL-3.0-or-later
// The fog state's transfer to OpenGL.

#include "view/fog.h"

#include "platform/controls/system_colors.h"

namespace view {

// Keeps the fog values and sends them through the entry points given at construction; what goes
// out of the extras depends on what QueryExtras last recorded.
ViewFog::ViewFog(const FogEntryPoints& gl) : gl_(gl) {}

fog::TFogColor ViewFog::ColorToGL(platform::TColor color) {
    return fog::FogColorOf(platform::ResolveColor(color));
}

void ViewFog::Apply() const {
    view::ApplyFog(*this, gl_);
    ApplyExtras();
}

void ViewFog::ApplyExtras() const {
    view::ApplyFogExtras(extras, extrasGl);
}

void ViewFog::QueryExtras(const GlFunctionLookup& lookup) {
    extrasGl = view::QueryFogExtras(lookup);
}

void ViewFog::Init() {
    // The cast restricts the assignment to the base values, so extras, extrasGl and gl_ survive a
    // second Init.
    static_cast<fog::FogState&>(*this) = fog::kDefaultFog;
    fogColor = ColorToGL(platform::clBlack);
    glEnable(GL_FOG);
}

} // namespace view
