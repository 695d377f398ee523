// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The twin picture: the view's fourteen cubes drawn again from vertex buffers by a shader pair
// the window hands in, each pair in a core-profile 3.3 context on a thread of its own
// (TwinEngine). This widget only shows the last frame that came back and keeps it to be read;
// it never waits for a thread, so however long a pair takes to build, the GUI thread and with
// it the main view go on as before.

#include "fog/fog_shader.h"
#include "inspector/twin_engine.h"
#include "fog/fog_extras.h"
#include "fog/fog_values.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

namespace inspector {

// Longer shader texts are not handed to the driver. OpenGL sets no limit on a shader's length;
// Mesa's llvmpipe takes minutes and hundreds of megabytes for a text of a few hundred
// kilobytes, and more for a longer one, growing faster than the text.
constexpr std::size_t kMostShaderBytes = std::size_t{1} << 20;

class TwinView : public QWidget {
    Q_OBJECT

public:
    // `side` in device pixels, the view's own.
    explicit TwinView(int side);
    // Stops every engine; one still inside the driver's compiler ends on its own later.
    ~TwinView() override;

    // Why there is no twin picture, in German; empty where the context is as it must be.
    const QString& failure() const { return failure_; }
    int side() const { return side_; }

    // Builds `shaders` off the GUI thread; `built` tells how it went. The program before goes
    // on drawing until the new one has drawn its first frame, and where the new one does not
    // link it draws on. A newer pair replaces one still building, which is left to end on its
    // own; no more than two compiles ever run, and a pair that would make a third waits.
    void Build(const fog::ShaderPair& shaders);
    // Whether a pair is being built or waits to be.
    bool building() const { return building_ != nullptr || waiting_.has_value(); }
    void SetFog(const fog::FogState& fog) { fog_ = fog; }
    // The classic side's further state: its eye, clear colour and fog coordinates.
    void SetExtras(const fog::FogExtras& extras) { extras_ = extras; }

    // Asks for one frame at `angle`, shown once it comes and kept to be read where `keep` says
    // so; `drawn` tells when. False where no program draws yet. A request made while another
    // is under way replaces it.
    bool Draw(std::int32_t angle, bool keep);
    // Whether a frame asked for has not come yet.
    bool drawing() const { return inFlight_.has_value(); }
    // The last frame kept, rows bottom up, four bytes a pixel.
    const std::vector<std::uint8_t>& keptFrame() const { return frame_; }

signals:
    void built(const inspector::BuildResult& result);
    void drawn(std::int32_t angle, bool kept);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TwinViewTestAccess; // tests read its program and its angles

    struct Request {
        TwinFrameRequest frame;
        bool keep = false;
    };

    void Start(const fog::ShaderPair& shaders);
    void Built(TwinEngine* engine, const BuildResult& result);
    void Drawn(const TwinFrame& frame);
    void StartWaiting();
    void LeaveBuilding();

    int side_;
    QString failure_;
    fog::FogState fog_ = fog::kDefaultFog;
    fog::FogExtras extras_ = fog::kDefaultExtras;
    // The engine whose program draws, the one building a newer pair, those left building
    // because a newer pair came (null once ended), and the pair that waits for one to end.
    TwinEngine* drawing_ = nullptr;
    TwinEngine* building_ = nullptr;
    std::vector<QPointer<TwinEngine>> left_;
    std::optional<fog::ShaderPair> waiting_;
    std::optional<Request> inFlight_;
    std::uint64_t tickets_ = 0;
    QImage picture_;
    std::vector<std::uint8_t> frame_;
    std::optional<std::int32_t> lastAngle_;
    std::optional<std::int32_t> keptAngle_;
};

} // namespace inspector
