// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shader fog beside the view: which shaders the twin draws with (the generated pair, or
// the learner's own edit once it links), when it draws (once for a frame of the view, never
// faster than the screen refreshes, never while hidden) and the proof that its frame agrees
// with the view's frame of the same angle.

#include "fog/fog_shader.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_engine.h"
#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QTimer;
class QWidget;

namespace inspector {

class ShaderFogWindow;
class TwinView;

class ShaderFog : public QObject {
    Q_OBJECT

public:
    // `view` is the main window's render panel; `requestFrame` asks it for one more frame.
    ShaderFog(QWidget* view, std::function<void()> requestFrame, QObject* parent);
    ~ShaderFog() override;

    // Made on the first call, for the inspector window to hold as its pane.
    ShaderFogWindow* window();
    bool Visible() const;

    // What ApplyFog has just handed to OpenGL.
    void FogApplied(const fog::FogState& fog);
    // The fog's further state, as OpenGL has it now: the twin follows it.
    void ExtrasApplied(const fog::FogExtras& extras);
    // The view's frame, still in its back buffer with its context current.
    void FrameFinished(std::int32_t angle);
    // The pair as it stands in the window, as one text.
    std::string CopiedText();

signals:
    void visibilityChanged(bool visible);
    // The view's kept frame has been compared with the twin's, and the proof shown.
    void compared();

private:
    friend class ShaderFogTestAccess; // tests and the benchmark read the proof and the twin

    // The window's choices, with what the classic side's further state decides: the fog
    // coordinate, and the sign of GL_EYE_PLANE.
    fog::ShaderChoices Choices() const;
    void Generate(bool build);
    void Build(const fog::ShaderPair& shaders);
    void Built(const BuildResult& result);
    void EditSettled();
    void Reset();
    // Draws the pending frame once the screen's refresh since the last one is over.
    void ScheduleDraw();
    void DrawTwin();
    void TwinDrawn(std::int32_t angle, bool kept);
    void Compare();

    QWidget* view_;
    std::function<void()> requestFrame_;
    QPointer<ShaderFogWindow> window_; // the inspector window's pane, once made
    TwinView* twin_ = nullptr;
    fog::FogState fog_ = fog::kDefaultFog;
    fog::FogExtras extras_ = fog::kDefaultExtras;
    std::optional<fog::ShaderShape> builtShape_;
    bool ownEdit_ = false;
    // A pair handed to the twin has not been built yet.
    bool awaitingBuild_ = false;

    // Pacing: the angle of the view's newest frame not yet drawn again.
    std::optional<std::int32_t> pendingAngle_;
    // A frame of the view that came while a kept one still waited to be drawn again.
    std::optional<std::int32_t> angleAfterKept_;
    QTimer* paceTimer_;
    QElapsedTimer sinceDraw_;
    // Proof: the view's frame kept for comparison, and when the next is due.
    bool comparisonDue_ = true;
    std::optional<std::int32_t> keptAngle_;
    std::vector<std::uint8_t> keptFrame_;
    // Counts the view's frames kept, and those made stale (a fog change, the window hidden);
    // the twin frame under way answers the one it was asked for.
    std::uint64_t keptSerial_ = 0;
    std::optional<std::uint64_t> drawnSerial_;
    QTimer* comparisonTimer_;
    int largest_ = -1;
};

} // namespace inspector
