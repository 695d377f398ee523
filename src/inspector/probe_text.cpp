// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_text.h"

#include "inspector/fog_text.h"

#include <cmath>
#include <initializer_list>
#include <optional>

namespace inspector {

namespace {

// Puts one probe sample into German text: a line for where the pointer is, and tab-separated rows
// that work out fog's blend for each channel. Both functions branch on what the sample holds, from
// no sample through background to a hit on a cube.
const QString kChannels[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};

// The factor is written with four decimals and the colours in steps of 255 with at most two
// (the faces' 0 and 255 and a fog colour from the chooser are whole steps). Counted in their
// last places they are whole numbers, and so is the sum of their products, in millionths of
// a step, exactly as a learner adds them up.
constexpr long long kFactorScale = 10000;
constexpr long long kStepScale = 100;

long long StepUnits(double color) {
    return std::llround(255.0 * color * kStepScale);
}

// f · surface + (1 − f) · fog in millionths of a step, with f in ten-thousandths.
long long SumWith(long long f, const fog::FogBlend& blend, std::size_t channel) {
    return f * StepUnits(blend.surface[channel]) +
           (kFactorScale - f) * StepUnits(blend.fog[channel]);
}

long long StepOf(long long millionths) {
    return (millionths + kFactorScale * kStepScale / 2) / (kFactorScale * kStepScale);
}

// f to its nearest four decimals, unless that carries the sum of one of `channels` across
// half a step where the blend itself does not go (the frame stores the blend's step): then
// f's neighbour on its other side, as close to it within the last place, if that keeps them
// all on the frame's side.
std::optional<long long> WrittenFactor(const fog::FogBlend& blend,
                                       std::initializer_list<std::size_t> channels) {
    const auto keepsTheSteps = [&](long long f) {
        for (const std::size_t c : channels) {
            const double exact =
                255.0 * (blend.f * blend.surface[c] + (1.0 - blend.f) * blend.fog[c]);
            if (StepOf(SumWith(f, blend, c)) != std::llround(exact))
                return false;
        }
        return true;
    };
    const long long nearest = std::llround(blend.f * kFactorScale);
    if (keepsTheSteps(nearest))
        return nearest;
    const long long other =
        static_cast<double>(nearest) > blend.f * kFactorScale ? nearest - 1 : nearest + 1;
    if (other >= 0 && other <= kFactorScale && keepsTheSteps(other))
        return other;
    return std::nullopt;
}

// "0,8685·255 + 0,1315·128 = 238,30 → 238": the written f with the written rest to 1, each
// times its colour as written, their sum worked out from exactly these numbers, and the step
// that sum rounds to, which is the step the frame stores.
QString BlendEquation(const fog::FogBlend& blend, long long f, std::size_t channel) {
    const auto factorText = [](long long units) {
        return BlendFactorText(static_cast<double>(units) / kFactorScale);
    };
    const auto stepText = [](long long units) {
        return RoundedText(static_cast<double>(units) / kStepScale, 2);
    };
    return QStringLiteral("%1·%2 + %3·%4 = %5")
        .arg(factorText(f), stepText(StepUnits(blend.surface[channel])),
             factorText(kFactorScale - f), stepText(StepUnits(blend.fog[channel])),
             StoredChannelText(SumWith(f, blend, channel)));
}

} // namespace

QString ProbeWhereLine(const std::optional<fog::ProbeSample>& sample) {
    if (!sample)
        return QStringLiteral("Zeiger: nicht über der Ansicht");
    if (!sample->eyeDistance)
        return QStringLiteral("Zeiger: Hintergrund");
    QString where = QStringLiteral("Zeiger: z = %1, f = %2")
                        .arg(DistanceText(*sample->eyeDistance), FactorText(sample->f));
    if (sample->hit)
        where +=
            QStringLiteral(", Würfel %1 %2, %3")
                .arg(sample->hit->cube % 7 + 1)
                .arg(sample->hit->cube < 7 ? QStringLiteral("links") : QStringLiteral("rechts"))
                .arg(FaceColorName(sample->hit->face));
    return where;
}

QStringList ProbeDistanceLines(const std::optional<fog::ProbeSample>& sample) {
    if (!sample || !sample->distances)
        return {};
    const fog::ProbeDistances& d = *sample->distances;
    const QString used = QStringLiteral(" (verwendet)");
    const bool signedPlane = d.mode == fog::DistanceMode::EyePlane;
    QString planar = QStringLiteral("Ebene %1 = %2 → f = %3")
                         .arg(signedPlane ? QStringLiteral("z") : QStringLiteral("|z|"),
                              ProbeDistanceText(d.Planar()), BlendFactorText(d.planarF));
    QString radial = QStringLiteral("Radial r = %1 → f = %2")
                         .arg(ProbeDistanceText(d.radial), BlendFactorText(d.radialF));
    (d.RadialUsed() ? radial : planar) += used;
    return {planar, radial};
}

QString BlendHeading() {
    return QStringLiteral("\tf · C_Fläche + (1 − f) · C_Nebel in 0…255\tim Bild");
}

QStringList BlendRows(const std::optional<fog::ProbeSample>& sample) {
    if (!sample)
        return {};
    QStringList rows = {BlendHeading()};
    const std::optional<fog::FogBlend>& blend = sample->blend;
    // One f for the three channels, as one pixel has, where one f keeps all three sums on the
    // frame's side of their half steps; else, rarely, one for each.
    const std::optional<long long> common = blend ? WrittenFactor(*blend, {0, 1, 2}) : std::nullopt;
    for (std::size_t c = 0; c < 3; ++c) {
        QString equation;
        if (blend) {
            const long long f = common.value_or(
                WrittenFactor(*blend, {c}).value_or(std::llround(blend->f * kFactorScale)));
            equation = BlendEquation(*blend, f, c);
        } else {
            // The frame's background is the clear colour, which the program sets to the fog's.
            equation =
                QStringLiteral("C_Nebel = %1")
                    .arg(StoredChannelText(sample->predicted[c] * kFactorScale * kStepScale));
        }
        rows << QStringLiteral("%1\t%2\t%3").arg(kChannels[c], equation).arg(sample->read[c]);
    }
    return rows;
}

} // namespace inspector
