// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view's fog: the five fog values, read and written by their own names (fogMode,
// fogDensity, fogStart, fogEnd, fogColor), the further state the inspector may set
// (fog/fog_extras.h), and their transfer to OpenGL. The main window owns one; its ApplyFog,
// InitFog and ColorToGL call into it.

#include "fog/fog_values.h"
#include "platform/controls/color_value.h"
#include "view/fog_extras_gl.h"
#include "view/fog_state.h"

namespace view {

class ViewFog : public fog::FogState {
public:
    // All five zero until Init; the fog goes through `gl`, OpenGL's entry points unless a test
    // hands in its own.
    explicit ViewFog(const FogEntryPoints& gl = OpenGLFogEntryPoints());

    // The colour value as a fog colour, a system colour as the system shows it now, alpha 0.
    static fog::TFogColor ColorToGL(platform::TColor color);
    // The five calls, then the further state's, with the view's context current.
    void Apply() const;
    // The further state alone, with the view's context current.
    void ApplyExtras() const;
    // What the current context offers of the further state, asked each time it is new.
    void QueryExtras(const GlFunctionLookup& lookup);

    // OpenGL's defaults until the inspector changes them.
    fog::FogExtras extras;
    // What the view's context offers of them, and its fog coordinate entry point.
    FogExtrasGl extrasGl;
    // The defaults, with black as the colour, and fog enabled in the current context; the
    // caller applies them.
    void Init();

private:
    FogEntryPoints gl_;
};

} // namespace view
