// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_text.h"

#include "inspector/fog_text.h"

namespace inspector {

namespace {

// Puts one probe sample into German text: a line for where the pointer is, and tab-separated rows
// that work out fog's blend for each channel. Both functions branch on what the sample holds, from
// no sample through background to a hit on a cube.
const QString kChannels[3] = {QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};

} // namespace

QString ProbeWhereLine(const std::optional<view::ProbeSample>& sample) {
    if (!sample)
        return QStringLiteral("Zeiger: nicht über der Ansicht");
    if (!sample->eyeDistance)
        return QStringLiteral("Zeiger: Hintergrund");
    QString where = QStringLiteral("Zeiger: z = %1, f = %2")
                        .arg(DistanceText(*sample->eyeDistance), FactorText(sample->f));
    // Cubes count from 0 in two groups of seven: cube 1 reads "2 links", cube 8 gives 8 % 7 + 1 =
    // 2 and reads "2 rechts".
    if (sample->hit)
        where += QStringLiteral(", Würfel %1 %2, %3")
                     .arg(sample->hit->cube % 7 + 1)
                     .arg(sample->hit->cube < 7 ? QStringLiteral("links") : QStringLiteral("rechts"))
                     .arg(FaceColourName(sample->hit->face));
    return where;
}

QString BlendHeading() {
    return QStringLiteral("\tf · C_Fläche + (1 − f) · C_Nebel\t0…255\tim Bild");
}

QStringList BlendRows(const std::optional<view::ProbeSample>& sample) {
    if (!sample)
        return {};
    QStringList rows = {BlendHeading()};
    const std::optional<view::FogBlend>& blend = sample->blend;
    for (std::size_t c = 0; c < 3; ++c) {
        QString equation;
        double result = 0.0;
        if (blend) {
            // With f = 0.25, a surface of 1 and fog of 0.5 this is 0.25 + 0.375 = 0.625, which is
            // 159.375 on the scale to 255.
            result = blend->f * blend->surface[c] + (1.0 - blend->f) * blend->fog[c];
            // The faces' colours are whole 0s and 1s, written as such.
            equation = QStringLiteral("%1 · %2 + %3 · %4 = %5")
                           .arg(FactorText(blend->f), RoundedText(blend->surface[c], 3),
                                FactorText(1.0 - blend->f), RoundedText(blend->fog[c], 3),
                                FactorText(result));
        } else {
            // The frame's background: the clear colour, which the program sets to the fog's.
            result = sample->predicted[c] / 255.0;
            equation = QStringLiteral("C_Nebel = %1").arg(FactorText(result));
        }
        // Scales the unrounded result, so this column can differ slightly from 255 times the
        // factor printed beside it.
        rows << QStringLiteral("%1\t%2\t%3\t%4")
                    .arg(kChannels[c], equation, ChannelText(255.0 * result))
                    .arg(sample->read[c]);
    }
    return rows;
}

} // namespace inspector
