// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/probe_pane.h"

#include "inspector/probe_picture.h"
#include "inspector/probe_text.h"
#include "inspector/probe_view.h"
#include "inspector/read_pacing.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace inspector {

namespace {

// How often the findings are redrawn at most: ten times a second is as often as anyone can
// read them, and each redraw costs the view's loop about a frame.
constexpr int kRefreshMs = static_cast<int>(ReadPacing::kEveryMs);

// A style sheet would polish the swatch anew for every reading; a palette only repaints it.
void Paint(QLabel* swatch, const std::optional<fog::Bytes>& c) {
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window,
                     c ? QColor((*c)[0], (*c)[1], (*c)[2]) : palette.color(QPalette::Button));
    swatch->setPalette(palette);
    // What the swatch shows, for whoever cannot see it.
    swatch->setAccessibleDescription(
        c ? QStringLiteral("Rot %1, Grün %2, Blau %3").arg((*c)[0]).arg((*c)[1]).arg((*c)[2])
          : QString());
}

} // namespace

ProbePane::ProbePane() {
    picture_ = new ProbePicture;
    picture_->setObjectName(QStringLiteral("probePicture"));
    findings_ = new ProbeView;
    findings_->setObjectName(QStringLiteral("probeView"));
    connect(findings_, &ProbeView::stepAsked, this, &ProbePane::probeStepAsked);
    connect(picture_, &ProbePicture::stepAsked, this, &ProbePane::probeStepAsked);
    readSwatch_ = new QLabel;
    readSwatch_->setToolTip(QStringLiteral("im Bild"));
    readSwatch_->setAccessibleName(QStringLiteral("Farbe im Bild"));
    predictedSwatch_ = new QLabel;
    predictedSwatch_->setToolTip(QStringLiteral("nach der Gleichung"));
    predictedSwatch_->setAccessibleName(QStringLiteral("Farbe nach der Gleichung"));
    for (QLabel* swatch : {readSwatch_, predictedSwatch_}) {
        swatch->setFixedSize(20, 20);
        swatch->setFrameStyle(QFrame::Box);
        swatch->setAutoFillBackground(true);
    }
    // The frame controls go first on the row (AddFrameControls), the swatches last, and the
    // findings below them.
    row_ = new QHBoxLayout;
    row_->addStretch(1);
    row_->addWidget(readSwatch_);
    row_->addWidget(predictedSwatch_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addLayout(row_);
    layout->addWidget(findings_);
    layout->addStretch(1);
    setTabOrder(picture_, findings_);
    refresh_.setSingleShot(true);
    connect(&refresh_, &QTimer::timeout, this, [this] { DrawProbe(); });
    ShowProbe(std::nullopt);
}

void ProbePane::AddFrameControls(QAction* freeze, QAction* step) {
    int at = 0;
    QWidget* before = picture_;
    for (QAction* action : {freeze, step}) {
        // The button shows the action's icon text, the menu its text: the key goes on the
        // button, where no menu column shows it.
        action->setIconText(QStringLiteral("%1 (%2)").arg(
            action->text(), action->shortcut().toString(QKeySequence::NativeText)));
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        row_->insertWidget(at++, button);
        // Tab goes as the eye reads: the picture, the buttons, then the findings below them.
        setTabOrder(before, button);
        before = button;
    }
    setTabOrder(before, findings_);
}

void ProbePane::ShowProbe(const std::optional<fog::ProbeSample>& sample) {
    probe_ = sample;
    // A pointer moving over the view brings a sample with each frame read. The latest one is
    // shown at most every kRefreshMs, and always in the end.
    if (shown_.isValid() && shown_.elapsed() < kRefreshMs) {
        if (!refresh_.isActive())
            refresh_.start(kRefreshMs - static_cast<int>(shown_.elapsed()));
        return;
    }
    DrawProbe();
}

void ProbePane::DrawProbe() {
    refresh_.stop();
    shown_.start();
    findings_->Show(ProbeWhereLine(probe_), BlendRows(probe_));
    Paint(readSwatch_, probe_ ? std::optional(probe_->read) : std::nullopt);
    Paint(predictedSwatch_, probe_ ? std::optional(probe_->predicted) : std::nullopt);
}

void ProbePane::ShowFrame(const QImage& frame, std::optional<QPoint> at) {
    frame_ = frame;
    picture_->Show(frame_, at);
}

void ProbePane::MoveCross(std::optional<QPoint> at) {
    picture_->Show(frame_, at);
}

QString ProbePane::probeText() const {
    return findings_->text();
}

std::vector<Shape> ProbePane::Forms() const {
    layout()->invalidate();
    const QSize least = layout()->totalMinimumSize();
    return {{Arrangement::ChartAboveTable, least, least + QSize(40, 40)}};
}

} // namespace inspector
