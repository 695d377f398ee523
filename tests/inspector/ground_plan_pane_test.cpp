// SPDX-License-Identifier: GPL-3.0-or-later
// "Grundriss" judged by its picture: the pane is painted into an image, and the lines of equal
// f are looked for where the fog equation puts them, found by bisection on the fog factor and
// carried into the world by the eye's turn and step written out here, then through the pane's
// scale: each within 2 pixels, and none of their colours anywhere else along the line of
// sight. The cubes' footprints are looked for where their corners fall at the frame's angle.

#include "inspector/ground_plan_pane.h"
#include "test_main.h"
#include "text/decimal_text.h"
#include "fog/cube.h"
#include "fog/fog_factor.h"
#include "fog/ground_plan.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using fog::DistanceMode;

constexpr double kPi = std::numbers::pi;

struct Case {
    const char* name;
    fog::FogState fog;
    DistanceMode mode;
    float turn, forward;
    int width = 400;
};

const Case kCases[] = {
    {"exp2 default, planar", fog::kDefaultFog, DistanceMode::EyePlaneAbsolute, 0, 0},
    {"exp2 default, radial", fog::kDefaultFog, DistanceMode::EyeRadial, 0, 0},
    {"exp2 default, planar, turned 30 left", fog::kDefaultFog, DistanceMode::EyePlaneAbsolute,
     30, 0},
    {"exp2 default, radial, turned 30 left", fog::kDefaultFog, DistanceMode::EyeRadial, 30, 0},
    {"linear 0 to 20, planar, turned 45 right", {fog::kLinear, 0, 0, 20, {}},
     DistanceMode::EyePlaneAbsolute, -45, 0},
    {"linear 0 to 20, radial, turned 60 left, 3 forward", {fog::kLinear, 0, 0, 20, {}},
     DistanceMode::EyeRadial, 60, 3},
    {"linear start = end = 10, planar", {fog::kLinear, 0, 10, 10, {}},
     DistanceMode::EyePlaneAbsolute, 0, 0},
    // The same at twice the scale, where the ramp's lines stand apart.
    {"linear start = end = 10, planar, larger", {fog::kLinear, 0, 10, 10, {}},
     DistanceMode::EyePlaneAbsolute, 0, 0, 800},
    {"linear 20 to 0 clears with distance, radial", {fog::kLinear, 0, 20, 0, {}},
     DistanceMode::EyeRadial, 15, 0},
    {"exp 0.15, signed plane, turned 20", {fog::kExp, 0.15f, 0, 10, {}}, DistanceMode::EyePlane,
     20, 0},
    {"exp2 0.2, radial, turned 60 right, 4 back", {fog::kExp2, 0.2f, 0, 10, {}},
     DistanceMode::EyeRadial, -60, -4},
};

const double kLevels[] = {0.9, 0.5, 0.1, fog::kVanishingLevel};

// Where f is `level` on [from, to], where f is monotonic, by bisection; none where it is not
// crossed.
std::optional<double> Bisect(const fog::FogState& fog, double level, double from, double to) {
    const double a = fog::FogFactor(fog, from) - level;
    const double b = fog::FogFactor(fog, to) - level;
    if (a == 0 || b == 0 || (a > 0) == (b > 0))
        return std::nullopt;
    for (int i = 0; i < 200; ++i) {
        const double mid = (from + to) / 2;
        const double m = fog::FogFactor(fog, mid) - level;
        ((m > 0) == (a > 0) ? from : to) = mid;
    }
    return (from + to) / 2;
}

// The eye's turn (degrees to the left) and step, from eye space into the world: a point at
// (x, z) before the eye turned is turned back by the turn's cosine and sine.
fog::PlanPoint ToWorld(const Case& c, double x, double z) {
    const double a = c.turn * kPi / 180;
    const double ze = z - c.forward;
    return {std::cos(a) * x + std::sin(a) * ze, -std::sin(a) * x + std::cos(a) * ze};
}

// Whether `pixel` shows `color` painted over a light ground, wholly or nearly: the same share
// of the way from white to it in each channel where the colour is well off white, and every
// channel near what that share gives.
bool Shows(QRgb pixel, const QColor& color) {
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    const int c[3] = {color.red(), color.green(), color.blue()};
    double least = 2, most = -1, sum = 0;
    int counted = 0;
    for (int i = 0; i < 3; ++i) {
        if (255 - c[i] < 60)
            continue;
        const double share = (255.0 - p[i]) / (255.0 - c[i]);
        least = std::min(least, share);
        most = std::max(most, share);
        sum += share;
        ++counted;
    }
    const double share = sum / counted;
    if (least < 0.5 || most > 1.15 || most - least > 0.25)
        return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - (255.0 - share * (255.0 - c[i]))) > 24)
            return false;
    return true;
}

struct Expected {
    double level;
    bool radial;
    double at; // the line's z_e, or the circle's radius
};

std::vector<Expected> ExpectedContours(const Case& c) {
    std::vector<Expected> out;
    for (const double level : kLevels) {
        switch (c.mode) {
        case DistanceMode::EyePlaneAbsolute:
            if (const auto d = Bisect(c.fog, level, 0, 150)) {
                out.push_back({level, false, -*d});
                out.push_back({level, false, *d});
            }
            break;
        case DistanceMode::EyePlane:
            for (const auto& range : {std::pair{-150.0, 0.0}, std::pair{0.0, 150.0}})
                if (const auto s = Bisect(c.fog, level, range.first, range.second))
                    out.push_back({level, false, *s});
            break;
        case DistanceMode::EyeRadial:
            if (const auto d = Bisect(c.fog, level, 0, 150))
                out.push_back({level, true, *d});
            break;
        }
    }
    return out;
}

double DistanceTo(const QPointF& p, const QRectF& box) {
    const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
    const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

class GroundPlanPaneTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { text::SetDecimalSeparator(','); }
    void contoursLieWhereTheEquationPutsThem();
    void footprintsStandWhereTheCubesDo();
    void aScreenReaderGetsTheContoursDistances();
};

void GroundPlanPaneTest::contoursLieWhereTheEquationPutsThem() {
    for (const Case& c : kCases) {
        inspector::GroundPlanPane pane;
        pane.resize(c.width, c.width + 60);
        fog::FogExtras extras;
        extras.distanceMode = c.mode;
        extras.eyeTurnDegrees = c.turn;
        extras.eyeForward = c.forward;
        pane.ShowFog(c.fog);
        pane.ShowExtras(extras);
        QImage image(pane.size(), QImage::Format_RGB32);
        pane.render(&image);
        const QRectF plan = pane.PlanRect().adjusted(3, 3, -3, -3);
        const double scale = pane.PixelsPerUnit();
        const fog::PlanPoint eyeWorld = ToWorld(c, 0, 0);
        const QPointF eye = pane.ToPane(eyeWorld);
        const fog::PlanPoint ahead = ToWorld(c, 0, -1);
        const QPointF forward = pane.ToPane(ahead) - eye; // one unit along the line of sight
        const std::vector<Expected> expected = ExpectedContours(c);
        QVERIFY2(!expected.empty(), c.name);

        const auto colorAt = [&](QPointF p) { return image.pixel(qRound(p.x()), qRound(p.y())); };
        for (const Expected& e : expected) {
            const QColor color = inspector::GroundPlanPane::ContourColor(e.level);
            int checked = 0;
            // Another contour within 4 pixels may be painted over this one.
            bool crowded = false;
            for (const Expected& other : expected)
                crowded = crowded || (other.level != e.level && other.radial == e.radial &&
                                      std::abs(other.at - e.at) * scale < 4);
            const std::vector<double> along = e.radial ? std::vector<double>{-30, -15, 0, 15}
                                                       : std::vector<double>{-0.6, -0.3, 0, 0.3};
            for (const double u : along) {
                // The point on the contour, and the direction across it, in the pane.
                QPointF at, across;
                if (e.radial) {
                    const double a = u * kPi / 180;
                    at = pane.ToPane(ToWorld(c, e.at * std::sin(a), -e.at * std::cos(a)));
                    across = at - eye;
                } else {
                    at = pane.ToPane(ToWorld(c, u * std::abs(e.at), e.at));
                    across = forward;
                }
                const double length = std::hypot(across.x(), across.y());
                if (length < 1e-9)
                    continue;
                across /= length;
                // Only where nothing else is painted over it.
                bool clear = plan.contains(at) && std::hypot(at.x() - eye.x(), at.y() - eye.y()) > 16;
                for (const QRectF& box : pane.PaintedLabels())
                    clear = clear && DistanceTo(at, box) > 4;
                if (crowded)
                    clear = false;
                if (!clear)
                    continue;
                std::optional<double> nearest;
                for (double t = -12; t <= 12; t += 0.5) {
                    const QPointF p = at + t * across;
                    if (image.rect().contains(p.toPoint()) && Shows(colorAt(p), color) &&
                        (!nearest || std::abs(t) < std::abs(*nearest)))
                        nearest = t;
                }
                QVERIFY2(nearest && std::abs(*nearest) <= 2.0,
                         qPrintable(QStringLiteral("%1: f = %2 at %3 (%4): %5 px off")
                                        .arg(QString::fromUtf8(c.name))
                                        .arg(e.level)
                                        .arg(e.at)
                                        .arg(u)
                                        .arg(nearest ? *nearest : 99)));
                ++checked;
            }
            // Every contour that crosses the plan is looked at somewhere.
            const QPointF middle = e.radial ? pane.ToPane(ToWorld(c, 0, -e.at))
                                            : pane.ToPane(ToWorld(c, 0, e.at));
            if (!crowded && plan.adjusted(20, 20, -20, -20).contains(middle) &&
                std::hypot(middle.x() - eye.x(), middle.y() - eye.y()) > 40)
                QVERIFY2(checked > 0, c.name);
        }

        // Along the line of sight, ahead and behind, each level's colour only on its contours.
        for (double t = -200; t <= 200; t += 0.5) {
            const QPointF p = eye + t * forward / std::hypot(forward.x(), forward.y()) +
                              QPointF(0.0, 0.0);
            if (!plan.contains(p) || std::abs(t) < 16)
                continue;
            bool nearLabel = false;
            for (const QRectF& box : pane.PaintedLabels())
                nearLabel = nearLabel || DistanceTo(p, box) < 3;
            if (nearLabel)
                continue;
            const double distance = t / scale; // ahead positive
            for (const double level : kLevels) {
                if (!Shows(colorAt(p), inspector::GroundPlanPane::ContourColor(level)))
                    continue;
                bool onOne = false;
                for (const Expected& e : expected) {
                    const double where = e.radial ? (distance >= 0 ? e.at : -e.at) : -e.at;
                    onOne = onOne || (e.level == level && std::abs(where - distance) * scale <= 2.5);
                }
                QVERIFY2(onOne, qPrintable(QStringLiteral("%1: colour of f = %2 at %3 along the "
                                                          "line of sight")
                                               .arg(QString::fromUtf8(c.name))
                                               .arg(level)
                                               .arg(distance) + QStringLiteral(" pixel %1 at %2,%3").arg(colorAt(p), 0, 16).arg(p.x()).arg(p.y())));
            }
        }
    }
}

// A point of a cube's own space, where the scene puts it: turned about x by 45°, about z by
// 45° and about y by the angle, in that order, then moved to its place.
fog::PlanPoint Placed(int cube, int angle, double x, double y, double z) {
    const double r = kPi / 4;
    const double y1 = std::cos(r) * y - std::sin(r) * z;
    const double z1 = std::sin(r) * y + std::cos(r) * z;
    const double x2 = std::cos(r) * x - std::sin(r) * y1;
    const double a = angle * kPi / 180;
    return {fog::kRowX[static_cast<std::size_t>(cube / 7)] + std::cos(a) * x2 + std::sin(a) * z1,
            fog::CubeCentreZ(cube % 7) - std::sin(a) * x2 + std::cos(a) * z1};
}

void GroundPlanPaneTest::footprintsStandWhereTheCubesDo() {
    for (const int angle : {0, 37, 200}) {
        inspector::GroundPlanPane pane;
        pane.resize(400, 460);
        // Fog that has no contours: nothing is painted over the cubes.
        pane.ShowFog({fog::kExp, 0.0f, 0, 10, {}});
        pane.ShowAngle(angle);
        QImage image(pane.size(), QImage::Format_RGB32);
        pane.render(&image);
        const double scale = pane.PixelsPerUnit();
        const QColor fill = inspector::GroundPlanPane::FootprintColor();
        const auto isFill = [&](QPointF p) {
            const QRgb pixel = image.pixel(qRound(p.x()), qRound(p.y()));
            return std::abs(qRed(pixel) - fill.red()) <= 8 &&
                   std::abs(qGreen(pixel) - fill.green()) <= 8 &&
                   std::abs(qBlue(pixel) - fill.blue()) <= 8;
        };
        for (int cube = 0; cube < 14; ++cube) {
            const fog::PlanPoint centre = Placed(cube, angle, 0, 0, 0);
            QVERIFY(isFill(pane.ToPane(centre)));
            // In each of 16 directions: how far the cube reaches, the most of its corners.
            for (int k = 0; k < 16; ++k) {
                const double a = k * kPi / 8;
                const double dx = std::cos(a), dz = std::sin(a);
                double reach = 0;
                for (const double x : {-1, 1})
                    for (const double y : {-1, 1})
                        for (const double z : {-1, 1}) {
                            const fog::PlanPoint p = Placed(cube, angle, x, y, z);
                            reach = std::max(reach, (p.x - centre.x) * dx + (p.z - centre.z) * dz);
                        }
                const QPointF inside =
                    pane.ToPane({centre.x + 0.75 * reach * dx, centre.z + 0.75 * reach * dz});
                const double beyond = reach + 4.0 / scale;
                const QPointF outside =
                    pane.ToPane({centre.x + beyond * dx, centre.z + beyond * dz});
                QVERIFY2(isFill(inside), qPrintable(QStringLiteral("cube %1 at %2, direction %3 inside")
                                                        .arg(cube).arg(angle).arg(k)));
                QVERIFY2(!isFill(outside), qPrintable(QStringLiteral("cube %1 at %2, direction %3 outside")
                                                          .arg(cube).arg(angle).arg(k)));
            }
        }
    }
}

void GroundPlanPaneTest::aScreenReaderGetsTheContoursDistances() {
    inspector::GroundPlanPane pane;
    pane.resize(400, 460);
    QCOMPARE(pane.accessibleName(), QStringLiteral("Grundriss"));
    pane.ShowFog(fog::kDefaultFog);
    // e^-(0,35 z)² = 0,5 at z = √(ln 2) / 0,35 = 2,38; = 0,9 at 0,93; = 0,1 at 4,34.
    for (const char* part : {"|z_e|", "f = 0,9 bei 0,9", "f = 0,5 bei 2,4", "f = 0,1 bei 4,3"})
        QVERIFY2(pane.accessibleDescription().contains(QString::fromUtf8(part)),
                 qPrintable(pane.accessibleDescription()));
    fog::FogExtras radial;
    radial.distanceMode = DistanceMode::EyeRadial;
    radial.eyeTurnDegrees = 30;
    pane.ShowExtras(radial);
    for (const char* part : {"30° nach links", "Kreise", "f = 0,5 bei 2,4"})
        QVERIFY2(pane.accessibleDescription().contains(QString::fromUtf8(part)),
                 qPrintable(pane.accessibleDescription()));
    // Linear from 0 to 20: 0,9 at 2, 0,5 at 10, 0,1 at 18.
    pane.ShowFog({fog::kLinear, 0, 0, 20, {}});
    QVERIFY2(pane.accessibleDescription().contains(
                 QStringLiteral("f = 0,9 bei 2,0; f = 0,5 bei 10,0; f = 0,1 bei 18,0")),
             qPrintable(pane.accessibleDescription()));
    pane.ShowFog({fog::kExp, 0, 0, 10, {}});
    QVERIFY2(pane.accessibleDescription().contains(QStringLiteral(": keine.")),
             qPrintable(pane.accessibleDescription()));
}

BRUMALIS_TEST_MAIN(GroundPlanPaneTest)
#include "ground_plan_pane_test.moc"
