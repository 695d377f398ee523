// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small copy of the view's last frame with a cross where the probe reads, in the Zeiger
// pane: the view's own frames stay exactly as they are, so the cross is drawn here and never
// over the view. With the focus, the arrow keys move the probe as they do on the findings.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

namespace inspector {

class ProbePicture : public QWidget {
    Q_OBJECT

public:
    // The cross: white arms edged in black, which stand out on the cubes' colours and on
    // any fog colour.
    static constexpr QRgb kCross = 0xffffffff;
    static constexpr QRgb kCrossEdge = 0xff000000;
    // How far each arm reaches from the middle, in the picture's device pixels.
    static constexpr int kArm = 6;

    explicit ProbePicture(QWidget* parent = nullptr);

    // `frame` top row first, in the view's device pixels; `at` the probe's pixel in it.
    void Show(const QImage& frame, std::optional<QPoint> at);
    // The picture as drawn, cross and all, in device pixels.
    const QImage& shown() const { return shown_; }
    // Where the probe's pixel lands in `shown()`.
    static QPoint Scaled(QPoint at, int frameSide, int pictureSide);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void stepAsked(int dx, int dy);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage shown_;
};

} // namespace inspector
