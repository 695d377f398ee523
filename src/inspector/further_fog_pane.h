// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Weitere Nebelparameter": OpenGL's fog state beyond the panel's five values, each control
// labelled with OpenGL's own names, and the eye that turns and steps. Every change goes to the
// view at once (ViewCommands::SetFogExtras); a control the driver cannot serve is disabled and
// says why.

#include "fog/fog_extras.h"
#include "view/view_commands.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace inspector {

class FurtherFogPane : public QWidget {
    Q_OBJECT

public:
    explicit FurtherFogPane(view::ViewCommands& commands, QWidget* parent = nullptr);

    const fog::FogExtras& extras() const { return extras_; }
    // Enables what the view's OpenGL offers, saying why the rest is not; asked anew each time
    // the pane shows, as the view may have opened since.
    void ShowOffer(const view::FogExtrasOffer& offer);

    // The eye's step per press of "Auge vor" / "Auge zurück", and how far it may go.
    static constexpr float kEyeStep = 1.0f;
    static constexpr float kEyeForwardMost = 20.0f;
    static constexpr float kEyeBackMost = -10.0f;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Change();
    void StepEye(float by);
    void ShowEye();
    void ShowHintSentence(const view::FogExtrasOffer& offer);

    view::ViewCommands& commands_;
    fog::FogExtras extras_;
    QButtonGroup* distanceGroup_;
    QLabel* distanceReason_;
    QButtonGroup* hintGroup_;
    QLabel* hintSentence_;
    QButtonGroup* coordGroup_;
    QLabel* coordReason_;
    QCheckBox* clearWithFog_;
    QComboBox* clearColor_;
    QSlider* turn_;
    QLabel* turnValue_;
    QPushButton* forward_;
    QPushButton* back_;
    QLabel* eyeAt_;
};

} // namespace inspector
