// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The "Shader-Nebel" pane: the twin picture (or why there is none), the proof that it agrees
// with the view's, two choices of how the shader fogs (its distance, and where the factor is
// worked out), and the shader pair as text to read and edit. It only shows and reports; the
// shader fog decides what to draw.

#include "fog/fog_shader.h"
#include "inspector/placement.h"
#include "inspector/twin_view.h"

#include <QImage>
#include <QWidget>
#include <optional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

namespace inspector {

class ShaderFogWindow : public QWidget {
    Q_OBJECT

public:
    // `twin` is shown unless it has a failure to tell; the window takes it over.
    explicit ShaderFogWindow(TwinView* twin);

    // The text as the program made it; it does not count as an edit.
    void ShowShaders(const fog::ShaderPair& shaders);
    fog::ShaderPair shaders() const;
    void ShowBuild(const BuildResult& result);
    // Whether a pair is being built, the picture showing the one before meanwhile.
    void ShowBuilding(bool building);
    void ShowOwnEdit(bool own);
    // The largest difference to the view's frame in steps of 1/255, and where they differ.
    void ShowProof(int largest, const QImage& difference);
    fog::ShaderChoices choices() const;
    // Sets the two choices' buttons (the distance and where it is evaluated), as the classic
    // side asks; tells choicesChanged where that changed them.
    void SetChoices(fog::ShaderChoices choices);
    bool differenceShown() const;

    // The twin beside the editors (wide) or above them (narrow, the picture scaled down as
    // far as it must be and the text wrapped), and the pane's least and most sizes in either.
    Shape ShapeOf(Arrangement arrangement);
    void Arrange(Arrangement arrangement);

signals:
    // 300 ms after the last keystroke in either shader.
    void edited();
    void resetAsked();
    void choicesChanged();
    void differenceToggled();
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class ShaderFogWindowTestAccess; // tests work its controls and read its texts

    void MarkErrors(QPlainTextEdit& edit, const std::vector<ShaderError>& errors);
    // The stack of the twin and the difference picture, and each of them.
    std::vector<QWidget*> Pictures() const;

    QStackedWidget* picture_;
    QLabel* differencePicture_;
    QLabel* failure_ = nullptr;
    QLabel* proof_;
    QCheckBox* difference_;
    QRadioButton* eyePlane_;
    QRadioButton* radial_;
    QRadioButton* perFragment_;
    QRadioButton* perVertex_;
    QRadioButton* distancePerVertex_;
    QPlainTextEdit* vertexEdit_;
    QPlainTextEdit* fragmentEdit_;
    QLabel* errors_;
    QLabel* note_;
    QLabel* building_;
    QPushButton* reset_;
    QTimer* debounce_;
    QBoxLayout* top_;
    QWidget* editors_;
    TwinView* twin_ = nullptr; // null where it has a failure to tell
    QSize fullSide_;           // the view's size
    bool showingGenerated_ = false;
};

} // namespace inspector
