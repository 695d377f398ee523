// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One shader pair at work: a thread of its own with a core-profile 3.3 context of its own,
// which compiles and links the pair, draws it once, and from then on draws the twin's frames
// into a frame buffer of its own and hands each back as a picture. The GUI thread only posts
// to it and reads what it posts back; it never waits for it.
// OpenGL lets a context be current to one thread at a time and each thread have its own, and
// has no call that cancels a glCompileShader or glLinkProgram under way; Mesa runs either to
// its end on the calling thread. So an engine asked to stop ends once the driver returns, on
// its own, and the process may end before that (EndOfProcess).

#include "fog/fog_shader.h"
#include "inspector/shader_log.h"
#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QOffscreenSurface;

namespace inspector {

struct BuildResult {
    bool linked = false;
    std::vector<ShaderError> vertexErrors;
    std::vector<ShaderError> fragmentErrors;
    std::vector<ShaderError> linkErrors;
};

struct TwinFrameRequest {
    std::int32_t angle = 0;
    fog::FogState fog = fog::kDefaultFog;
    // Told back with the frame, so that whoever asked knows which request it answers.
    std::uint64_t ticket = 0;
    // The eye, the clear colour and the fog coordinates of the classic side.
    fog::FogExtras extras = fog::kDefaultExtras;
};

struct TwinFrame {
    TwinFrameRequest request;
    // Rows bottom up, four bytes a pixel, as OpenGL reads them.
    std::vector<std::uint8_t> rows;
    // The same to be shown, top row first.
    QImage picture;
};

class TwinEngine : public QObject {
    Q_OBJECT

public:
    // Why no engine can be had here, in German; empty where a core-profile 3.3 context can be
    // had. Asks the driver for a context of that kind once on the calling (GUI) thread.
    static QString Failure();

    // `side` in device pixels. Builds `shaders` and draws `first` with them at once.
    TwinEngine(int side, const fog::ShaderPair& shaders, const TwinFrameRequest& first);
    // Only by Stop, never by its owner.
    ~TwinEngine() override;

    const fog::ShaderPair& shaders() const { return shaders_; }
    // Another frame with the program built; one at a time is enough, as the newest is all
    // that is shown.
    void Draw(const TwinFrameRequest& request);
    // Tells nobody anything more and ends the thread once its work in hand is done; the
    // engine deletes itself after that. It may be inside the driver's compiler for minutes.
    void Stop();

signals:
    void built(const inspector::BuildResult& result);
    void drawn(const inspector::TwinFrame& frame);

private:
    struct Queue;
    void Ended();

    fog::ShaderPair shaders_;
    std::shared_ptr<Queue> queue_;
    QOffscreenSurface* surface_;
    bool started_ = false;
    bool stopped_ = false;
};

// Engines whose thread has not yet ended, the program's whole. A thread still inside the
// driver's compiler must not meet exit's clean-up of the libraries it is running in.
int RunningTwinThreads();

// Where a twin thread still runs, ends the process with `status` at once (streams flushed,
// no destructors); otherwise returns `status`, for main to return.
int EndOfProcess(int status);

} // namespace inspector

Q_DECLARE_METATYPE(inspector::BuildResult)
Q_DECLARE_METATYPE(inspector::TwinFrame)
