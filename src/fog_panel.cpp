// SPDX-License-Identifier: GPL-3.0-or-later
// The fog control panel: each control edits one fog value and hands the state to OpenGL.

#include "main.h"
#include "platform/application/application.h"
#include "platform/controls/system_colors.h"
#include "text/decimal_text.h"
#include "fog/float_value.h"
#include "fog/fog_scales.h"

namespace {

QString NumberText(long double value) {
    return QString::fromStdString(text::FormatNumber(value));
}

} // namespace

// Every handler is called from inside Qt's event delivery, which must not be
// unwound: whatever a handler throws is reported right here (platform::Guarded).

void TMainForm::rbExp2Click() {
    platform::Guarded([this] {
        fog.fogMode = GL_EXP2;
        ApplyFog();
    });
}

void TMainForm::rbExpClick() {
    platform::Guarded([this] {
        fog.fogMode = GL_EXP;
        ApplyFog();
    });
}

void TMainForm::rbLinearClick() {
    platform::Guarded([this] {
        fog.fogMode = GL_LINEAR;
        ApplyFog();
    });
}

void TMainForm::udFogStartClick(QObject* /*Sender*/, platform::UpDownArrow /*Button*/) {
    platform::Guarded([this] { RangeSpinnerClicked(*udFogStart, *edFogStart, fog.fogStart); });
}

void TMainForm::udFogEndClick(QObject* /*Sender*/, platform::UpDownArrow /*Button*/) {
    platform::Guarded([this] { RangeSpinnerClicked(*udFogEnd, *edFogEnd, fog.fogEnd); });
}

void TMainForm::edFogStartChange() {
    platform::Guarded([this] {
        TellRangeTexts();
        RangeEditChanged(*edFogStart, *udFogStart, fog.fogStart, 0.0f, 0);
    });
}

void TMainForm::edFogEndChange() {
    platform::Guarded([this] {
        TellRangeTexts();
        RangeEditChanged(*edFogEnd, *udFogEnd, fog.fogEnd, 1.0f, 10);
    });
}

void TMainForm::TellRangeTexts() {
    if (observer_ != nullptr)
        observer_->RangeTextsChanged(edFogStart->text().toStdString(),
                                     edFogEnd->text().toStdString());
}

void TMainForm::RangeSpinnerClicked(const platform::UpDown& spinner, QLineEdit& edit,
                                    float& distance) {
    const int p = spinner.position();
    // Runs the edit's change handler inside, unless the edit already shows this text.
    edit.setText(NumberText(fog::DistanceOfPosition(p)));
    distance = fog::RoundToFloat(fog::DistanceOfPosition(p));
    ApplyFog();
}

void TMainForm::RangeEditChanged(const QLineEdit& edit, platform::UpDown& spinner, float& distance,
                                 float fallback, int fallbackPosition) {
    try {
        const long double x = text::ParseNumber(edit.text().toStdString());
        spinner.setPosition(fog::PositionOfDistance(x));
        distance = fog::RoundToFloat(x);
        ApplyFog();
    } catch (const text::ConversionError&) {
        // Half-typed text is normal while editing: fall back quietly and leave OpenGL
        // with the last value that made sense.
        distance = fallback;
        spinner.setPosition(fallbackPosition);
    }
}

void TMainForm::btnColorClick() {
    platform::Guarded([this] {
        if (ColorDialog->Execute())
            pnlColor->setColor(ColorDialog->color());
        // A cancel re-applies the colour the dialog still holds.
        fog.fogColor = ColorToGL(platform::ColorValueOf(ColorDialog->color()));
        ApplyFog();
    });
}

void TMainForm::tbFogDensChange() {
    platform::Guarded([this] {
        const int p = tbFogDens->value();
        lbFogDensity->setText(NumberText(fog::DensityOfPosition(p)));
        fog.fogDensity = fog::RoundToFloat(fog::DensityOfPosition(p));
        ApplyFog();
    });
}
