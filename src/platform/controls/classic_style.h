// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace platform {

// The look of the classic desktop controls. Qt's Windows style already draws them: group
// captions sit on the frame line, a track bar's thumb is a plain raised block over an empty
// channel. On top of it every track bar gets a thumb of its own thumbLength.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Takes ownership of `base`.
    explicit ClassicStyle(QStyle* base);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    // The thumb's place from those sizes, also for base styles that place it their own way.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
};

// The style the program runs in: the classic one, over the style that the user named in
// QT_STYLE_OVERRIDE when there is such a style, otherwise over Qt's Windows style.
QStyle* CreateProgramStyle();

} // namespace platform
