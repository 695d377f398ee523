// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/shader_fog.h"

#include "inspector/frame_difference.h"
#include "inspector/frame_image.h"
#include "inspector/shader_fog_window.h"
#include "inspector/twin_view.h"

#include <QImage>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>

namespace inspector {

namespace {

// While the cubes turn, a comparison a few times a second keeps the figure current without
// reading every frame back.
constexpr int kComparisonMs = 250;

int DeviceSide(const QWidget& view) {
    return qRound(view.width() * view.devicePixelRatioF());
}

QImage DifferencePicture(const FrameDifference& difference, int side) {
    QImage image(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        // OpenGL's rows run bottom up.
        const std::uint8_t* row =
            difference.shades.data() + static_cast<std::size_t>(side - 1 - y) * side;
        std::copy(row, row + side, image.scanLine(y));
    }
    return image;
}

// How this driver's classic pipeline takes the distance in each mode (measured of Mesa): |z_e|
// or z_e interpolated and the factor per fragment; the radial distance at the corners,
// interpolated, and the factor per fragment.
fog::ShaderChoices ClassicChoices(const fog::FogExtras& extras) {
    if (extras.distanceMode == fog::DistanceMode::EyeRadial)
        return {fog::FogDistance::Radial, fog::FogEvaluation::DistancePerVertex};
    return {};
}

} // namespace

ShaderFog::ShaderFog(QWidget* view, std::function<void()> requestFrame, QObject* parent)
    : QObject(parent), view_(view), requestFrame_(std::move(requestFrame)) {
    paceTimer_ = new QTimer(this);
    paceTimer_->setSingleShot(true);
    paceTimer_->setTimerType(Qt::PreciseTimer);
    connect(paceTimer_, &QTimer::timeout, this, &ShaderFog::DrawTwin);
    comparisonTimer_ = new QTimer(this);
    comparisonTimer_->setInterval(kComparisonMs);
    connect(comparisonTimer_, &QTimer::timeout, this, [this] { comparisonDue_ = true; });
}

ShaderFog::~ShaderFog() {
    delete window_;
}

ShaderFogWindow* ShaderFog::window() {
    if (window_)
        return window_;
    auto* twin = new TwinView(DeviceSide(*view_));
    twin_ = twin->failure().isEmpty() ? twin : nullptr;
    window_ = new ShaderFogWindow(twin);
    window_->SetChoices(ClassicChoices(extras_));
    if (twin_) {
        connect(twin_, &TwinView::built, this, &ShaderFog::Built);
        connect(twin_, &TwinView::drawn, this, &ShaderFog::TwinDrawn);
    }
    connect(window_, &ShaderFogWindow::edited, this, &ShaderFog::EditSettled);
    connect(window_, &ShaderFogWindow::resetAsked, this, &ShaderFog::Reset);
    connect(window_, &ShaderFogWindow::choicesChanged, this, [this] {
        // The learner's own text stays as it is; the choices go into the generated one.
        if (!ownEdit_)
            Generate(true);
    });
    connect(window_, &ShaderFogWindow::differenceToggled, this, [this] {
        comparisonDue_ = true;
        requestFrame_();
    });
    connect(window_, &ShaderFogWindow::visibilityChanged, this, [this](bool shown) {
        if (shown) {
            comparisonDue_ = true;
            comparisonTimer_->start();
            requestFrame_();
        } else {
            comparisonTimer_->stop();
            paceTimer_->stop();
            pendingAngle_.reset();
            angleAfterKept_.reset();
            keptAngle_.reset();
            ++keptSerial_;
        }
        emit visibilityChanged(shown);
    });
    Generate(true);
    return window_;
}

bool ShaderFog::Visible() const {
    return window_ != nullptr && window_->isVisible();
}

void ShaderFog::FogApplied(const fog::FogState& fog) {
    fog_ = fog;
    // A frame kept before the change shows the fog before it, and so does a twin frame
    // asked for before it.
    keptAngle_.reset();
    ++keptSerial_;
    comparisonDue_ = true;
    if (window_ && !ownEdit_)
        Generate(false);
}


void ShaderFog::ExtrasApplied(const fog::FogExtras& extras) {
    const bool modeChanged = extras.distanceMode != extras_.distanceMode;
    extras_ = extras;
    keptAngle_.reset();
    ++keptSerial_;
    comparisonDue_ = true;
    if (!window_)
        return;
    // The twin follows the classic side's distance as the driver takes it; the learner may
    // choose otherwise afterwards, and see the difference.
    if (modeChanged)
        window_->SetChoices(ClassicChoices(extras));
    if (!ownEdit_)
        Generate(false);
    requestFrame_();
}

fog::ShaderChoices ShaderFog::Choices() const {
    fog::ShaderChoices choices = window_ ? window_->choices() : ClassicChoices(extras_);
    choices.fogCoord = extras_.coordSource == fog::FogCoordSource::FogCoord;
    if (extras_.distanceMode == fog::DistanceMode::EyePlane &&
        choices.distance == fog::FogDistance::EyePlane)
        choices.distance = fog::FogDistance::SignedEyePlane;
    return choices;
}

void ShaderFog::Generate(bool build) {
    const fog::ShaderChoices choices = Choices();
    const fog::ShaderPair shaders = FogShaders(fog_, choices);
    window_->ShowShaders(shaders);
    const fog::ShaderShape shape{fog_.fogMode, choices};
    // A new density or colour is a new uniform value, not a new program.
    if (build || builtShape_ != shape) {
        builtShape_ = shape;
        Build(shaders);
    }
}

void ShaderFog::Build(const fog::ShaderPair& shaders) {
    if (!twin_)
        return;
    // Until it is built, the twin draws the program before, which the proof must not compare.
    awaitingBuild_ = true;
    keptAngle_.reset();
    window_->ShowBuilding(true);
    twin_->Build(shaders);
}

void ShaderFog::Built(const BuildResult& result) {
    awaitingBuild_ = twin_->building();
    window_->ShowBuilding(awaitingBuild_);
    window_->ShowBuild(result);
    comparisonDue_ = true;
    keptAngle_.reset();
    requestFrame_();
}

void ShaderFog::EditSettled() {
    const fog::ShaderPair shaders = window_->shaders();
    const fog::ShaderChoices choices = Choices();
    ownEdit_ = shaders != FogShaders(fog_, choices);
    window_->ShowOwnEdit(ownEdit_);
    builtShape_ = ownEdit_ ? std::nullopt : std::optional(fog::ShaderShape{fog_.fogMode, choices});
    Build(shaders);
}

void ShaderFog::Reset() {
    ownEdit_ = false;
    window_->ShowOwnEdit(false);
    Generate(true);
}

void ShaderFog::FrameFinished(std::int32_t angle) {
    if (!twin_ || !Visible())
        return;
    // A frame kept for the proof is drawn again before any newer one; the newest that came
    // meanwhile follows it, or held cubes would keep the twin at the older angle.
    if (keptAngle_) {
        angleAfterKept_ = angle;
    } else {
        pendingAngle_ = angle;
        angleAfterKept_.reset();
        if (comparisonDue_ && !awaitingBuild_ && DeviceSide(*view_) == twin_->side()) {
            const int side = twin_->side();
            keptFrame_.resize(static_cast<std::size_t>(side) * side * 4);
            ReadFrameRows(side, keptFrame_.data());
            keptAngle_ = angle;
            ++keptSerial_;
            comparisonDue_ = false;
        }
    }
    ScheduleDraw();
}

void ShaderFog::ScheduleDraw() {
    if (paceTimer_->isActive())
        return;
    // No faster than the screen shows frames: the rest of a refresh after the last one.
    const QScreen* screen = view_->screen();
    const double hz = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    const auto period = static_cast<qint64>(std::ceil(1000.0 / hz));
    const qint64 since = sinceDraw_.isValid() ? sinceDraw_.elapsed() : period;
    paceTimer_->start(static_cast<int>(std::clamp<qint64>(period - since, 0, period)));
}

void ShaderFog::DrawTwin() {
    // One frame under way at a time: the next is asked for when it has come.
    if (!twin_ || !pendingAngle_ || !Visible() || twin_->drawing())
        return;
    const std::int32_t angle = *pendingAngle_;
    const bool compare = keptAngle_ == angle;
    twin_->SetFog(fog_);
    twin_->SetExtras(extras_);
    if (!twin_->Draw(angle, compare))
        return;
    pendingAngle_.reset();
    drawnSerial_ = compare ? std::optional(keptSerial_) : std::nullopt;
    sinceDraw_.restart();
}

void ShaderFog::TwinDrawn(std::int32_t angle, bool kept) {
    if (!Visible())
        return;
    if (kept && drawnSerial_ == keptSerial_ && keptAngle_ == angle)
        Compare();
    drawnSerial_.reset();
    if (angleAfterKept_ && !keptAngle_) {
        pendingAngle_ = std::exchange(angleAfterKept_, std::nullopt);
        if (*pendingAngle_ == angle)
            pendingAngle_.reset();
    }
    if (pendingAngle_)
        ScheduleDraw();
}

void ShaderFog::Compare() {
    const int side = twin_->side();
    const FrameDifference difference =
        CompareFrames({keptFrame_, side, side}, {twin_->keptFrame(), side, side});
    keptAngle_.reset();
    largest_ = difference.largest;
    window_->ShowProof(largest_,
                       window_->differenceShown() ? DifferencePicture(difference, side) : QImage());
    emit compared();
}

std::string ShaderFog::CopiedText() {
    // Before the window was ever opened, the pair it would open with.
    return fog::JoinedShaders(window_ ? window_->shaders() : FogShaders(fog_, Choices()));
}

} // namespace inspector
