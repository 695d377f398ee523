// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/fog_text.h"

#include "text/decimal_text.h"
#include "text/float_text.h"
#include "fog/cube.h"

#include <GL/gl.h>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace inspector {

namespace {
// The one place where a double reaches the shared number formatter; RoundedText rounds first, so
// no digits are cut here.
QString Text(long double value) {
    return QString::fromStdString(text::FormatNumber(value));
}
} // namespace

QString FloatText(float value) {
    return QString::fromStdString(text::FloatText(value));
}

// Scales, rounds halves away from zero and scales back: 12.34 with one decimal becomes 123.4, then
// 123, then 12.3.
QString RoundedText(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // A small negative such as -0.04 at one decimal rounds to negative zero. It compares equal to
    // 0.0 and is replaced by the positive one, so no sign is left before a zero.
    return Text(rounded == 0.0 ? 0.0 : rounded);
}

namespace {
// Rounded to `decimals` places with every one of them written, zeros too.
QString FixedText(double value, int decimals) {
    QString text = RoundedText(value, decimals);
    // Infinity and NaN have no decimals to fill, and with no places asked for a comma would stand
    // alone.
    if (!std::isfinite(value) || decimals <= 0)
        return text;
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // For "6,8" and three decimals, one digit is written and two zeros follow; "3" has no comma,
    // so it gets one and all three zeros.
    const qsizetype written = comma < 0 ? 0 : text.size() - comma - 1;
    if (comma < 0)
        text += QLatin1Char(',');
    return text + QString(decimals - written, QLatin1Char('0'));
}
} // namespace

QString DistanceText(double z) {
    return FixedText(z, 1);
}

QString ProbeDistanceText(double z) {
    return FixedText(z, 2);
}

QString FactorText(double f) {
    return FixedText(f, 3);
}

QString BlendFactorText(double f) {
    return FixedText(f, 4);
}

QString StoredChannelText(long long millionths) {
    constexpr long long kStep = 1000000;
    const long long step = (millionths + kStep / 2) / kStep;
    // Whole-number arithmetic keeps halves exact, for millionths that are not negative. 12495000
    // gives step 12 but 1250 hundredths, which would read as 13, so the six-place form "12,495" is
    // taken; 221467500 gives 22147 hundredths and step 221, which agree.
    const long long hundredths = (millionths + kStep / 200) / (kStep / 100);
    const QString value = (hundredths + 50) / 100 == step
                              ? FixedText(static_cast<double>(hundredths) / 100.0, 2)
                              : RoundedText(static_cast<double>(millionths) / kStep, 6);
    return QStringLiteral("%1 → %2").arg(value).arg(step);
}

QString FormulaText(const fog::FogState& fog) {
    const QString d = FloatText(fog.fogDensity);
    const QString s = FloatText(fog.fogStart);
    const QString e = FloatText(fog.fogEnd);
    switch (fog.fogMode) {
    case GL_EXP:
        return QStringLiteral("GL_EXP: f = e^-(d·z), d = %1").arg(d);
    case GL_EXP2:
        return QStringLiteral("GL_EXP2: f = e^-(d·z)², d = %1").arg(d);
    case GL_LINEAR:
        // With s = e OpenGL leaves the result undefined; Mesa turns (e − z)/0 into z − e.
        if (fog.fogStart == fog.fogEnd)
            return QStringLiteral("GL_LINEAR: s = e = %1, OpenGL: f undefiniert, Mesa: f = z − e")
                .arg(e);
        return QStringLiteral("GL_LINEAR: f = (e − z)/(e − s), s = %1, e = %2").arg(s, e);
    default:
        return QStringLiteral("Modus %1: kein Nebel").arg(fog.fogMode);
    }
}

QString FaceColorName(int face) {
    if (face < 0 || face >= static_cast<int>(fog::kCubeFaces.size()))
        return {};
    const fog::CubeFace& c = fog::kCubeFaces[static_cast<std::size_t>(face)];
    // One bit a channel, set by any value above zero: red and green give 4 + 2 = 6, "gelb",
    // however dark they are.
    const int key = (c.red > 0 ? 4 : 0) + (c.green > 0 ? 2 : 0) + (c.blue > 0 ? 1 : 0);
    static const char* const kNames[8] = {"schwarz", "blau",    "grün", "cyan",
                                          "rot",     "magenta", "gelb", "weiß"};
    return QString::fromUtf8(kNames[key]);
}

} // namespace inspector
