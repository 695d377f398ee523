// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The view's fog: the five fog values, read and written by their own names (fogMode,
// fogDensity, fogStart, fogEnd, fogColor), and their transfer to OpenGL. The main window owns
// one; its ApplyFog, InitFog and ColorToGL call into it.

#include "fog/fog_values.h"
#include "platform/controls/color_value.h"
#include "view/fog_state.h"

namespace view {

class ViewFog : public fog::FogState {
public:
    // All five zero until Init; the fog goes through `gl`, OpenGL's entry points unless a test
    // hands in its own.
    explicit ViewFog(const FogEntryPoints& gl = OpenGLFogEntryPoints());

    // The colour value as a fog colour, a system colour as the system shows it now, alpha 0.
    static fog::TFogColor ColorToGL(platform::TColor color);
    // The five calls, with the view's context current.
    void Apply() const;
    // The defaults, with black as the colour, and fog enabled in the current context; the
    // caller applies them.
    void Init();

private:
    FogEntryPoints gl_;
};

} // namespace view
