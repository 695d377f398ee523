// The fog state's transfer to OpenGL.

#include "main.h"
#include "platform/system_colors.h"

view::TFogColor TMainForm::ColorToGL(platform::TColor color) const {
    return view::FogColorOf(platform::ResolveColor(color));
}

void TMainForm::ApplyFog() {
    view::ApplyFog(fog, fogEntryPoints_);
}

void TMainForm::InitFog() {
    fog = view::kDefaultFog;
    fog.fogColor = ColorToGL(platform::clBlack);
    glEnable(GL_FOG);
    ApplyFog();
}
