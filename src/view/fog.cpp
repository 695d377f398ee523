// SPDX-License-Identifier: GPL-3.0-or-later
// The fog state's transfer to OpenGL.

#include "main.h"
#include "platform/controls/system_colors.h"

fog::TFogColor TMainForm::ColorToGL(platform::TColor color) const {
    return fog::FogColorOf(platform::ResolveColor(color));
}

void TMainForm::ApplyFog() {
    DescribeView();
    // Fog is state of the view's own context. With the view closed, or between two native
    // surfaces of its window, the calls would reach no context, or another window's.
    if (MakeViewCurrent()) {
        view::ApplyFog(fog, fogEntryPoints_);
        view::ApplyFogExtras(extras_, extrasGl_);
    }
    // Held cubes show the new fog too.
    RequestFrame();
    // The inspector shows what OpenGL has now, which after a rejected edit is not the fields.
    if (observer_ != nullptr)
        observer_->FogApplied(fog);
}

void TMainForm::InitFog() {
    fog = fog::kDefaultFog;
    fog.fogColor = ColorToGL(platform::clBlack);
    glEnable(GL_FOG);
    ApplyFog();
}
