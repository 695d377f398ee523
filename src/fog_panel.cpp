// The fog control panel: each control edits one fog value and hands the state to OpenGL.

#include "main.h"

#include "platform/system_colors.h"
#include "text/decimal_text.h"
#include "view/fog_scales.h"

namespace {

QString NumberText(long double value) {
    return QString::fromStdString(FormatNumber(value));
}

} // namespace

void TMainForm::rbExp2Click() {
    fog.fogMode = GL_EXP2;
    ApplyFog();
}

void TMainForm::rbExpClick() {
    fog.fogMode = GL_EXP;
    ApplyFog();
}

void TMainForm::rbLinearClick() {
    fog.fogMode = GL_LINEAR;
    ApplyFog();
}

void TMainForm::udFogStartClick(QObject* /*Sender*/, platform::UpDownArrow /*Button*/) {
    const int p = udFogStart->position();
    // Runs edFogStartChange inside, unless the edit already shows this text.
    edFogStart->setText(NumberText(view::DistanceOfPosition(p)));
    fog.fogStart = static_cast<float>(view::DistanceOfPosition(p));
    ApplyFog();
}

void TMainForm::udFogEndClick(QObject* /*Sender*/, platform::UpDownArrow /*Button*/) {
    const int p = udFogEnd->position();
    edFogEnd->setText(NumberText(view::DistanceOfPosition(p)));
    fog.fogEnd = static_cast<float>(view::DistanceOfPosition(p));
    ApplyFog();
}

void TMainForm::edFogStartChange() {
    try {
        const long double x = ParseNumber(edFogStart->text().toStdString());
        udFogStart->setPosition(view::PositionOfDistance(x));
        fog.fogStart = static_cast<float>(x);
        ApplyFog();
    } catch (const ConversionError&) {
        // Half-typed text is normal while editing: fall back quietly and leave OpenGL
        // with the last value that made sense.
        fog.fogStart = 0.0f;
        udFogStart->setPosition(0);
    }
}

void TMainForm::edFogEndChange() {
    try {
        const long double x = ParseNumber(edFogEnd->text().toStdString());
        udFogEnd->setPosition(view::PositionOfDistance(x));
        fog.fogEnd = static_cast<float>(x);
        ApplyFog();
    } catch (const ConversionError&) {
        fog.fogEnd = 1.0f;
        udFogEnd->setPosition(10);
    }
}

void TMainForm::btnColorClick() {
    if (ColorDialog->Execute())
        pnlColor->setColor(ColorDialog->color());
    // A cancel re-applies the colour the dialog still holds.
    fog.fogColor = ColorToGL(platform::ColorValueOf(ColorDialog->color()));
    ApplyFog();
}

void TMainForm::tbFogDensChange() {
    const int p = tbFogDens->value();
    lbFogDensity->setText(NumberText(view::DensityOfPosition(p)));
    fog.fogDensity = static_cast<float>(view::DensityOfPosition(p));
    ApplyFog();
}
