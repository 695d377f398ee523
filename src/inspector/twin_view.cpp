// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/twin_view.h"

#include <QPainter>
#include <algorithm>

namespace inspector {

namespace {

// Line 0: the message is about the whole text.
std::vector<ShaderError> TooLong(const std::string& text) {
    if (text.size() <= kMostShaderBytes)
        return {};
    return {{0, QStringLiteral("%1 Bytes lang; übersetzt werden höchstens %2 Bytes, damit eine "
                               "Änderung den Rechner nicht minutenlang belegt.")
                    .arg(text.size())
                    .arg(kMostShaderBytes)
                    .toStdString()}};
}

// Builds under way at once: the newest, and one left to run because a newer pair came.
constexpr std::ptrdiff_t kMostCompiles = 2;

} // namespace

TwinView::TwinView(int side) : side_(side), failure_(TwinEngine::Failure()) {
    setObjectName(QStringLiteral("TwinPicture"));
    // At the view's size where there is room; the pane may scale it down where there is not.
    setMinimumSize(QSize(side, side) / devicePixelRatioF());
    setMaximumSize(QSize(side, side) / devicePixelRatioF());
}

TwinView::~TwinView() {
    for (TwinEngine* engine : {drawing_, building_})
        if (engine != nullptr)
            engine->Stop();
}

void TwinView::Build(const fog::ShaderPair& shaders) {
    if (!failure_.isEmpty())
        return;
    BuildResult tooLong;
    tooLong.vertexErrors = TooLong(shaders.vertex);
    tooLong.fragmentErrors = TooLong(shaders.fragment);
    const bool drawsAlready = drawing_ != nullptr && drawing_->shaders() == shaders;
    if (!tooLong.vertexErrors.empty() || !tooLong.fragmentErrors.empty() || drawsAlready) {
        // Nothing to build: what was building or waiting is no longer wanted.
        waiting_.reset();
        LeaveBuilding();
        tooLong.linked = drawsAlready;
        emit built(tooLong);
        return;
    }
    if (building_ != nullptr && building_->shaders() == shaders) {
        waiting_.reset();
        return;
    }
    LeaveBuilding();
    waiting_ = shaders;
    StartWaiting();
}

void TwinView::LeaveBuilding() {
    if (building_ == nullptr)
        return;
    left_.erase(std::remove_if(left_.begin(), left_.end(),
                               [](const QPointer<TwinEngine>& e) { return e.isNull(); }),
                left_.end());
    left_.emplace_back(building_);
    building_->Stop();
    building_ = nullptr;
}

void TwinView::Start(const fog::ShaderPair& shaders) {
    waiting_.reset();
    // The first frame shows the new program where the last one was.
    const TwinFrameRequest first{lastAngle_.value_or(0), fog_, 0, extras_};
    building_ = new TwinEngine(side_, shaders, first);
    TwinEngine* engine = building_;
    connect(engine, &TwinEngine::built, this,
            [this, engine](const BuildResult& result) { Built(engine, result); });
    connect(engine, &TwinEngine::drawn, this, &TwinView::Drawn);
    // A build left to run may be all that keeps a waiting pair from starting.
    connect(engine, &QObject::destroyed, this, &TwinView::StartWaiting);
}

void TwinView::StartWaiting() {
    const auto running = std::count_if(left_.begin(), left_.end(),
                                       [](const QPointer<TwinEngine>& e) { return !e.isNull(); });
    if (waiting_ && building_ == nullptr && running + 1 <= kMostCompiles)
        Start(*std::exchange(waiting_, std::nullopt));
}

void TwinView::Built(TwinEngine* engine, const BuildResult& result) {
    if (engine != building_)
        return;
    building_ = nullptr;
    if (result.linked) {
        if (drawing_ != nullptr)
            drawing_->Stop();
        drawing_ = engine;
        // The frame asked of the engine before will not come: the new one draws it.
        if (inFlight_)
            drawing_->Draw(inFlight_->frame);
    } else {
        engine->Stop();
    }
    emit built(result);
    StartWaiting();
}

bool TwinView::Draw(std::int32_t angle, bool keep) {
    if (drawing_ == nullptr)
        return false;
    inFlight_ = Request{{angle, fog_, ++tickets_, extras_}, keep};
    drawing_->Draw(inFlight_->frame);
    return true;
}

void TwinView::Drawn(const TwinFrame& frame) {
    if (sender() != drawing_)
        return;
    // The first frame of a new program is shown; it answers no request.
    const bool asked = inFlight_ && frame.request.ticket == inFlight_->frame.ticket;
    if (frame.request.ticket != 0 && !asked)
        return;
    picture_ = frame.picture;
    update();
    if (!asked)
        return;
    const bool keep = inFlight_->keep;
    inFlight_.reset();
    if (keep) {
        frame_ = frame.rows;
        keptAngle_ = frame.request.angle;
    }
    lastAngle_ = frame.request.angle;
    emit drawn(frame.request.angle, keep);
}

void TwinView::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    // Opaque on the screen: the frame's alpha is the fog colour's, 0, which a Wayland compositor
    // would show through as whatever lies behind the window. The proof reads the frame itself.
    QImage shown = picture_.convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(devicePixelRatioF());
    QPainter painter(this);
    const QSize whole = shown.deviceIndependentSize().toSize();
    if (size() == whole) {
        // Pixel for pixel, as the view shows it.
        painter.drawImage(QPoint(0, 0), shown);
        return;
    }
    // Scaled down whole, square, in the middle of what the pane gives it; the proof compares
    // the full frames all the same.
    const int side = std::min(width(), height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((width() - side) / 2, (height() - side) / 2, side, side), shown);
}

} // namespace inspector
