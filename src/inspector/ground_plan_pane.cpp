// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/ground_plan_pane.h"

#include "inspector/ground_plan_text.h"
#include "inspector/probe_text.h"
#include "fog/cube.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace inspector {

namespace {

// The scene with room around it: both rows (x = ±4, cubes up to √3 from their centres) from
// the eye at z = 0 to the last cube at z = -33, and enough to either side for the field of
// view of an eye turned by 60 degrees.
constexpr double kSceneLeft = -22.0;
constexpr double kSceneRight = 22.0;
constexpr double kSceneNear = 6.0;
constexpr double kSceneFar = -38.0;
// Room kept around an eye that stepped out of it.
constexpr double kEyeMargin = 3.0;
constexpr int kMargin = 6;
// Lines of the plan reach this far beyond its rectangle, so that they cross all of it.
constexpr double kLineLength = 400.0;

const QString kName = QStringLiteral("Grundriss");

} // namespace

GroundPlanPane::GroundPlanPane(QWidget* parent) : QWidget(parent) {
    setAccessibleName(kName);
    setWindowTitle(kName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Reached by Tab, so that a screen reader reads the plan's name and its contours.
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Die Szene von oben: die Würfel, das Auge mit seinem Blickfeld und "
                              "Linien gleichen Nebelfaktors f."));
    ShowProbe(std::nullopt);
}

void GroundPlanPane::ShowFog(const fog::FogState& fog) {
    fog_ = fog;
    Describe();
    update();
}

void GroundPlanPane::ShowExtras(const fog::FogExtras& extras) {
    if (extras == extras_)
        return;
    extras_ = extras;
    Describe();
    update();
}

void GroundPlanPane::ShowAngle(std::int32_t angle) {
    if (angle == angle_)
        return;
    angle_ = angle;
    update();
}

void GroundPlanPane::ShowProbe(const std::optional<fog::ProbeSample>& sample) {
    QStringList lines = ProbeDistanceLines(sample);
    if (lines.isEmpty())
        lines = {ProbeWhereLine(sample)};
    std::optional<fog::EyeVector> probed;
    if (sample && sample->distances)
        probed = sample->distances->point;
    const bool samePoint = probed.has_value() == probed_.has_value() &&
                           (!probed || (probed->x == probed_->x && probed->z == probed_->z));
    if (lines == probeLines_ && samePoint)
        return;
    probeLines_ = lines;
    probed_ = probed;
    Describe();
    update();
}

QColor GroundPlanPane::ContourColor(double level) {
    if (level == fog::kVanishingLevel)
        return QColor(0xc0, 0x10, 0x60);
    if (level >= 0.9)
        return QColor(0x10, 0x90, 0x40);
    if (level >= 0.5)
        return QColor(0xd0, 0x70, 0x00);
    return QColor(0x40, 0x40, 0xd0);
}

QColor GroundPlanPane::FootprintColor() {
    return QColor(0xb8, 0xb8, 0xb8);
}

QSize GroundPlanPane::sizeHint() const {
    return {400, 420};
}

QSize GroundPlanPane::minimumSizeHint() const {
    return {200, 210};
}

GroundPlanPane::Area GroundPlanPane::Shown() const {
    const fog::PlanPoint eye = fog::EyeInPlan(extras_).at;
    return {std::min(kSceneLeft, eye.x - kEyeMargin), std::max(kSceneRight, eye.x + kEyeMargin),
            std::max(kSceneNear, eye.z + kEyeMargin), std::min(kSceneFar, eye.z - kEyeMargin)};
}

QRectF GroundPlanPane::PlanRect() const {
    // Two lines of caption above it, and two of the probe's below.
    const int lines = 2 * fontMetrics().lineSpacing() + 4;
    return QRectF(rect()).adjusted(kMargin, kMargin + lines, -kMargin, -kMargin - lines);
}

double GroundPlanPane::PixelsPerUnit() const {
    const Area area = Shown();
    const QRectF plan = PlanRect();
    const double across = plan.width() / (area.right - area.left);
    const double along = plan.height() / (area.near - area.far);
    return std::max(1e-6, std::min(across, along));
}

QPointF GroundPlanPane::ToPane(fog::PlanPoint world) const {
    const Area area = Shown();
    const double scale = PixelsPerUnit();
    // Centred; x to the right and -z up, as the eye first looks up the pane.
    const QPointF centre = PlanRect().center();
    const double cx = centre.x() - scale * (area.left + area.right) / 2.0;
    const double cy = centre.y() - scale * (area.near + area.far) / 2.0;
    return {cx + scale * world.x, cy + scale * world.z};
}

double GroundPlanPane::Reach() const {
    const Area area = Shown();
    const fog::PlanPoint eye = fog::EyeInPlan(extras_).at;
    double reach = 0.0;
    for (const double x : {area.left, area.right})
        for (const double z : {area.near, area.far})
            reach = std::max(reach, std::hypot(x - eye.x, z - eye.z));
    return reach;
}

void GroundPlanPane::Describe() {
    setAccessibleDescription(PlanCaption(extras_.distanceMode) + QStringLiteral(". ") +
                             PlanDescription(fog_, extras_, Reach()) + QLatin1Char(' ') +
                             probeLines_.join(QStringLiteral(". ")) + QLatin1Char('.'));
}

void GroundPlanPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void GroundPlanPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

void GroundPlanPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Describe();
}

void GroundPlanPane::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    labels_.clear();
    // What the contours are of, above the plan.
    painter.setPen(Qt::black);
    const QRectF plan = PlanRect();
    painter.drawText(QRectF(plan.left(), kMargin, plan.width(), plan.top() - kMargin),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     PlanCaption(extras_.distanceMode));
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    painter.drawRect(plan.adjusted(-1, -1, 0, 0));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(plan.left(), plan.bottom() + 4, plan.width(),
                            height() - plan.bottom() - 4),
                     Qt::AlignLeft | Qt::AlignTop, probeLines_.join(QLatin1Char('\n')));
    painter.setClipRect(plan);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = PixelsPerUnit();
    const fog::PlanEye eye = fog::EyeInPlan(extras_);
    const QPointF eyeAt = ToPane(eye.at);
    const auto along = [&](fog::PlanPoint from, fog::PlanPoint direction, double length) {
        return ToPane({from.x + length * direction.x, from.z + length * direction.z});
    };

    // The field of view, lightly filled, between its two side lines.
    const fog::FieldOfView view = fog::FieldOfViewInPlan(extras_);
    QPolygonF wedge;
    wedge << eyeAt << along(eye.at, view.left, kLineLength) << along(eye.at, view.right, kLineLength);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf0, 0xf0, 0xe0));
    painter.drawPolygon(wedge);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.0, Qt::DashLine));
    painter.drawLine(eyeAt, along(eye.at, view.left, kLineLength));
    painter.drawLine(eyeAt, along(eye.at, view.right, kLineLength));

    // The cubes' shadows straight down.
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
    painter.setBrush(FootprintColor());
    for (int cube = 0; cube < 2 * fog::kCubesPerRow; ++cube) {
        QPolygonF outline;
        for (const fog::PlanPoint& p : fog::CubeFootprint(cube, angle_))
            outline << ToPane(p);
        painter.drawPolygon(outline);
    }

    // The contours, each level in a colour of its own, labelled where it crosses the right
    // half of the field of view.
    painter.setBrush(Qt::NoBrush);
    const QRectF inside = plan;
    for (const fog::FogContour& contour : fog::FogContours(fog_, extras_.distanceMode, Reach())) {
        painter.setPen(QPen(ContourColor(contour.level), 2.0));
        QPointF labelAt;
        if (contour.radial) {
            const double r = contour.distance * scale;
            painter.drawEllipse(eyeAt, r, r);
            // 40 degrees to the right of the line of sight.
            const double a = 40.0 * std::numbers::pi / 180.0;
            const fog::PlanPoint d = {std::cos(a) * eye.forward.x + std::sin(a) * eye.right.x,
                                      std::cos(a) * eye.forward.z + std::sin(a) * eye.right.z};
            labelAt = along(eye.at, d, contour.distance);
        } else {
            const QPointF a = ToPane(fog::EyeToWorld(extras_, {-kLineLength, contour.eyeZ}));
            const QPointF b = ToPane(fog::EyeToWorld(extras_, {kLineLength, contour.eyeZ}));
            painter.drawLine(a, b);
            labelAt = ToPane(fog::EyeToWorld(extras_, {0.8 * std::abs(contour.eyeZ), contour.eyeZ}));
        }
        // |z_e| repeats every line behind the eye: those go unlabelled.
        const bool behind = !contour.radial && contour.eyeZ > 0.0 &&
                            extras_.distanceMode == fog::DistanceMode::EyePlaneAbsolute;
        if (behind || !inside.contains(labelAt))
            continue;
        const QString label = ContourLabel(contour);
        const QRectF box = painter.fontMetrics().boundingRect(label).adjusted(-2, -1, 2, 1);
        QRectF placed = box.translated(labelAt - box.bottomLeft() + QPointF(3, -3));
        placed.moveLeft(std::clamp(placed.left(), inside.left(), inside.right() - placed.width()));
        placed.moveTop(std::clamp(placed.top(), inside.top(), inside.bottom() - placed.height()));
        // Contours close together: each label below the ones it would cover, or above them
        // at the plan's foot.
        const auto covers = [&] {
            return std::any_of(labels_.begin(), labels_.end(),
                               [&](const QRectF& other) { return other.intersects(placed); });
        };
        for (double step = placed.height(); covers();) {
            if (placed.bottom() + step > inside.bottom())
                step = -placed.height();
            placed.translate(0, step);
            if (!inside.contains(placed))
                break;
        }
        painter.fillRect(placed, QColor(255, 255, 255, 220));
        painter.drawText(placed, Qt::AlignCenter, label);
        labels_.push_back(placed);
    }

    // The point the probe sees, and the straight line to it from the eye.
    if (probed_) {
        const QPointF at = ToPane(fog::EyeToWorld(extras_, {probed_->x, probed_->z}));
        painter.setPen(QPen(Qt::black, 1.0, Qt::DotLine));
        painter.drawLine(eyeAt, at);
        painter.setPen(QPen(Qt::black, 2.0));
        painter.drawLine(at - QPointF(5, 5), at + QPointF(5, 5));
        painter.drawLine(at - QPointF(5, -5), at + QPointF(5, -5));
    }

    // The eye, and which way it looks.
    painter.setPen(QPen(Qt::black, 2.0));
    painter.drawLine(eyeAt, along(eye.at, eye.forward, 1.5));
    painter.setBrush(Qt::black);
    painter.drawEllipse(eyeAt, 3.5, 3.5);
    // The focus shows as a dotted frame in the palette's highlight, whichever way it came.
    if (hasFocus()) {
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2.0, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace inspector
