// SPDX-License-Identifier: GPL-3.0-or-later
// The form's side of its view: the handlers and methods by which the program knows them, each
// a short call into the view's parts in view/ (fog, render context, scene), what a screen
// reader hears of the view, and what the watcher of the view may ask of the form.

#include "main.h"
#include "text/float_text.h"

namespace {

QString FloatText(float value) {
    return QString::fromStdString(text::FloatText(value));
}

int ColorByte(float component) {
    return qRound(component * 255.0f);
}

} // namespace

fog::TFogColor TMainForm::ColorToGL(platform::TColor color) const {
    return view::ViewFog::ColorToGL(color);
}

void TMainForm::ApplyFog() {
    DescribeView();
    // Fog is state of the view's own context. With the view closed, or between two native
    // surfaces of its window, the calls would reach no context, or another window's.
    if (context_.MakeCurrent())
        fog.Apply();
    // Held cubes show the new fog too.
    RequestFrame();
    // The inspector shows what OpenGL has now, which after a rejected edit is not the fields.
    if (observer_ != nullptr)
        observer_->FogApplied(fog);
}

void TMainForm::DescribeView() {
    const QString description =
        QStringLiteral("Vierzehn sich drehende Würfel im Nebel: %1, Dichte %2, Start %3, Ende %4, "
                       "Farbe Rot %5, Grün %6, Blau %7")
            .arg(QString::fromLatin1(fog::FogModeName(fog.fogMode)), FloatText(fog.fogDensity),
                 FloatText(fog.fogStart), FloatText(fog.fogEnd))
            .arg(ColorByte(fog.fogColor.red))
            .arg(ColorByte(fog.fogColor.green))
            .arg(ColorByte(fog.fogColor.blue));
    // The picture's own window lies over the whole panel, and is what a reader finds there.
    Screen->setAccessibleDescription(description);
    for (QWidget* picture : Screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        picture->setAccessibleName(Screen->accessibleName());
        picture->setAccessibleDescription(description);
    }
}

void TMainForm::InitFog() {
    fog.Init();
    ApplyFog();
}

void TMainForm::FormShow(QObject* /*Sender*/) {
    if (!context_.Open(*Screen))
        return;
    InitFog();
    context_.Opened();
}

void TMainForm::FormClose(QObject* /*Sender*/, platform::CloseAction& /*Action*/) {
    context_.Close();
}

void TMainForm::DrawScene() {
    scene_.Draw(FrameWatcher());
}

void TMainForm::ApplicationEvents1Idle(QObject* /*Sender*/, bool& Done) {
    scene_.Idle(Done, FrameWatcher());
}

view::ViewObserver* TMainForm::FrameWatcher() const {
    return framesWatched_ ? observer_ : nullptr;
}

void TMainForm::WatchFrames(bool watch) {
    // Only the observer holds these commands, so there is one to tell.
    framesWatched_ = watch;
}

bool TMainForm::ViewOpen() const {
    return context_.glReady;
}

void TMainForm::Freeze(bool frozen) {
    scene_.Freeze(frozen);
}

void TMainForm::StepAngle() {
    scene_.StepAngle();
}

void TMainForm::RequestFrame() {
    scene_.RequestFrame();
}

std::int32_t TMainForm::DrawnAngle() const {
    return scene_.angle;
}

void TMainForm::SetFogExtras(const fog::FogExtras& extras) {
    fog.extras = extras;
    // State of the view's own context, as the five values are; kept for when it opens.
    if (context_.MakeCurrent())
        fog.ApplyExtras();
    RequestFrame();
    if (observer_ != nullptr)
        observer_->ExtrasApplied(fog.extras);
}

view::FogExtrasOffer TMainForm::FogExtrasOffered() const {
    return fog.extrasGl.offer;
}
