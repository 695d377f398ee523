// SPDX-License-Identifier: GPL-3.0-or-later
// The fog's further state (fog/fog_extras.h) in the main window: kept beside the five values,
// handed to OpenGL as they are, and told to the inspector.

#include "main.h"

void TMainForm::SetFogExtras(const fog::FogExtras& extras) {
    extras_ = extras;
    // State of the view's own context, as the five values are; kept for when it opens.
    if (MakeViewCurrent())
        view::ApplyFogExtras(extras_, extrasGl_);
    RequestFrame();
    if (observer_ != nullptr)
        observer_->ExtrasApplied(extras_);
}

view::FogExtrasOffer TMainForm::FogExtrasOffered() const {
    return extrasGl_.offer;
}

void TMainForm::QueryFogExtras() {
    // The view's context is current: its own functions, whichever kind of context it is.
    extrasGl_ = view::QueryFogExtras(
        [this](const char* name) -> view::GlFunction { return surface_.wglGetProcAddress(name); });
}
