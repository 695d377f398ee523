// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The twin picture: the view's fourteen cubes drawn again from vertex buffers in a context of
// its own, desktop OpenGL 3.3 with the core profile, by a shader pair the window hands in. It
// draws into a frame of its own first, so that the frame can be read and compared whether or
// not it is on the screen, and shows it where its window is exposed.

#include "inspector/fog_shader.h"
#include "inspector/shader_log.h"
#include "view/fog_state.h"

#include <QWindow>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QOpenGLContext;
class QOpenGLExtraFunctions;

namespace inspector {

struct BuildResult {
    bool linked = false;
    std::vector<ShaderError> vertexErrors;
    std::vector<ShaderError> fragmentErrors;
    std::vector<ShaderError> linkErrors;
};

class TwinView : public QWindow {
    Q_OBJECT

public:
    // `side` in device pixels, the view's own.
    explicit TwinView(int side);
    ~TwinView() override;

    // Why there is no twin picture, in German; empty where the context is as it must be.
    const QString& failure() const { return failure_; }
    int side() const { return side_; }

    // Compiles and links `shaders`; from a program that links on, it draws. Where they do not,
    // the program before goes on drawing.
    BuildResult Build(const ShaderPair& shaders);
    void SetFog(const view::FogState& fog) { fog_ = fog; }

    // One frame at `angle`, shown where the window is exposed, and kept to be read where
    // `keep` says so. Leaves no context current.
    void Draw(std::int32_t angle, bool keep);
    // The last frame kept, rows bottom up, four bytes a pixel.
    const std::vector<std::uint8_t>& keptFrame() const { return frame_; }

signals:
    void drawn();

protected:
    void exposeEvent(QExposeEvent* event) override;

private:
    friend class TwinViewTestAccess; // tests count its frames

    bool MakeCurrent();
    void DoneCurrent();
    bool SetUp();
    unsigned Compile(unsigned stage, const std::string& text, std::vector<ShaderError>& errors);
    void Show();

    int side_;
    QString failure_;
    std::unique_ptr<QOpenGLContext> context_;
    QOpenGLExtraFunctions* gl_ = nullptr;
    unsigned framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    int cornerCount_ = 0;
    // Drawn top row first, as the view's window is.
    bool upsideDown_ = false;
    unsigned program_ = 0;
    view::FogState fog_ = view::kDefaultFog;
    std::vector<std::uint8_t> frame_;
    std::optional<std::int32_t> lastAngle_;
    std::optional<std::int32_t> keptAngle_;
    int frames_ = 0;
};

} // namespace inspector
