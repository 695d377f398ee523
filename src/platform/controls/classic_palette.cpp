// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/classic_palette.h"


#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace platform {

namespace {

// Every colour of every group set, so that none is filled in from elsewhere later.
QPalette Settled(QPalette palette) {
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setBrush(g, r, palette.brush(g, r));
        }
    return palette;
}

// Relative luminance and contrast ratio as the web accessibility guidelines define them.
double Luminance(const QColor& color) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every text on its ground at the enhanced level of the web accessibility guidelines, and the
// window's text near the full contrast of black on white (21:1), as high-contrast schemes have
// it. Ordinary dark schemes fail the second: Adwaita's dark one, white on #323232, is at 12.8.
constexpr double kEnhancedContrast = 7.0;
constexpr double kNearFullContrast = 15.0;

} // namespace

QPalette ClassicPalette() {
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    return Settled(windows->standardPalette());
}

bool AsksForHighContrast(const QPalette& desktop) {
    constexpr std::array<std::pair<QPalette::ColorRole, QPalette::ColorRole>, 4> kPairs = {{
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
    }};
    const auto contrast = [&](const auto& pair) {
        return ContrastRatio(desktop.color(QPalette::Active, pair.first),
                             desktop.color(QPalette::Active, pair.second));
    };
    return contrast(kPairs[0]) >= kNearFullContrast &&
           std::all_of(kPairs.begin(), kPairs.end(),
                       [&](const auto& pair) { return contrast(pair) >= kEnhancedContrast; });
}

QPalette ProgramPalette(const QPalette& desktop) {
    return AsksForHighContrast(desktop) ? Settled(desktop) : ClassicPalette();
}

void FollowHighContrast(QWidget& root) {
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->styleSheet().contains(QStringLiteral("color:")))
            label->setStyleSheet(QString());
}

} // namespace platform
