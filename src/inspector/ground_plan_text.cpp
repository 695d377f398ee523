// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/ground_plan_text.h"

#include "inspector/fog_text.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace inspector {

namespace {

// Puts the ground plan's fog contours into German words: a caption for the distance mode, a short
// label for one contour, and a full description that gathers the contours by level. The label and
// the description share one wording for a level, with the vanishing level formatted apart from the
// others, which are rounded. Nothing is stored; each text follows from the arguments alone.
QString LevelText(double level) {
    return level == fog::kVanishingLevel ? FactorText(level) : RoundedText(level, 1);
}

} // namespace

QString PlanCaption(fog::DistanceMode mode) {
    switch (mode) {
    case fog::DistanceMode::EyeRadial:
        return QStringLiteral("GL_EYE_RADIAL_NV: f über dem Abstand vom Auge r, Kreise um das "
                              "Auge");
    case fog::DistanceMode::EyePlane:
        return QStringLiteral("GL_EYE_PLANE_NV: f über z_e mit Vorzeichen (bei Mesa vor dem "
                              "Auge negativ), Linien parallel zur Bildebene");
    // Leaves the switch for the return below it, which also gives every path a value.
    case fog::DistanceMode::EyePlaneAbsolute:
        break;
    }
    return QStringLiteral("GL_EYE_PLANE_ABSOLUTE_NV: f über |z_e|, Linien parallel zur "
                          "Bildebene");
}

QString ContourLabel(const fog::FogContour& contour) {
    const QString f = QStringLiteral("f = %1").arg(LevelText(contour.level));
    return contour.vanishing ? f + QStringLiteral(": unsichtbar") : f;
}

QString PlanDescription(const fog::FogState& fog, const fog::FogExtras& extras, double reach) {
    // The signs become words and the numbers lose them: a turn of -30 reads as 30 to the right.
    // Zero counts as left and forward.
    QString text = QStringLiteral("Auge %1° nach %2 gedreht, %3 %4. ")
                       .arg(RoundedText(std::abs(extras.eyeTurnDegrees), 1),
                            extras.eyeTurnDegrees < 0 ? QStringLiteral("rechts")
                                                      : QStringLiteral("links"),
                            RoundedText(std::abs(extras.eyeForward), 2),
                            extras.eyeForward < 0 ? QStringLiteral("zurück")
                                                  : QStringLiteral("vor"));
    const bool radial = extras.distanceMode == fog::DistanceMode::EyeRadial;
    const QString over = radial ? QStringLiteral("Kreise gleichen Nebels um das Auge, Radius r")
                         : extras.distanceMode == fog::DistanceMode::EyePlane
                             ? QStringLiteral("Linien gleichen Nebels bei z_e")
                             : QStringLiteral("Linien gleichen Nebels bei |z_e|");
    QStringList parts;
    // Walks the levels outside and the contours inside, so that distances sharing a level end up
    // in one part. The levels are compared exactly, so a contour must carry the very value listed
    // in kPlanLevels.
    for (const double level : fog::kPlanLevels) {
        QStringList at;
        for (const fog::FogContour& c : fog::FogContours(fog, extras.distanceMode, reach)) {
            // |z_e| has a line in front of the eye and one behind: one distance.
            if (c.level != level || (!radial && extras.distanceMode ==
                                                    fog::DistanceMode::EyePlaneAbsolute &&
                                     c.eyeZ > 0.0))
                continue;
            // The signed mode keeps the sign of z_e, since there it tells the two sides of the eye
            // apart.
            at << DistanceText(extras.distanceMode == fog::DistanceMode::EyePlane ? c.eyeZ
                                                                              : c.distance);
        }
        // A level without a contour is left out; if none has one, the text says "keine".
        if (at.isEmpty())
            continue;
        // Exists only to reuse ContourLabel, which reads the level and the vanishing flag, so the
        // zeros never show.
        fog::FogContour label{level, level == fog::kVanishingLevel, radial, 0.0, 0.0};
        parts << QStringLiteral("%1 bei %2").arg(ContourLabel(label), at.join(QStringLiteral(" und ")));
    }
    return text + over + QStringLiteral(": ") +
           (parts.isEmpty() ? QStringLiteral("keine") : parts.join(QStringLiteral("; "))) +
           QLatin1Char('.');
}

} // namespace inspector
