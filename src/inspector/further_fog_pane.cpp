// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/further_fog_pane.h"

#include "fog/ground_fog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

namespace inspector {

namespace {

// The parent owns the label, so callers may add it to a layout and forget the pointer.
QLabel* Sentence(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Read by a screen reader as it tabs past, and copyable.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

// A group of radio buttons named by OpenGL's enumerants, the first checked; ids in order.
QButtonGroup* Radios(QGroupBox* box, QVBoxLayout* layout, std::initializer_list<const char*> names) {
    // Ids count up from 0 in the order of `names`. Change uses them as indexes into its own
    // tables, so a name moved or inserted here has to move there too.
    auto* group = new QButtonGroup(box);
    int id = 0;
    for (const char* name : names) {
        auto* button = new QRadioButton(QString::fromLatin1(name), box);
        button->setObjectName(QString::fromLatin1(name));
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    // Checked while nothing is connected yet, so building the pane does not call Change. It also
    // gives checkedId a valid answer from the start.
    group->button(0)->setChecked(true);
    return group;
}

// A name for the list and the colour sent for it. The list box and Change share the array's order,
// so an entry's position is its identity.
struct NamedColor {
    const char* name;
    fog::TFogColor color;
};
// Colours far from the fog colours the panel starts with, so that the mismatch shows.
constexpr std::array<NamedColor, 6> kClearColors = {{
    {"Himmelblau", {0.4f, 0.6f, 0.9f, 0.0f}},
    {"Weiß", {1.0f, 1.0f, 1.0f, 0.0f}},
    {"Grau", {0.5f, 0.5f, 0.5f, 0.0f}},
    {"Schwarz", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"Dunkelrot", {0.5f, 0.0f, 0.0f, 0.0f}},
    {"Grün", {0.0f, 0.6f, 0.2f, 0.0f}},
}};

// At most four significant digits, without trailing zeros, and the decimal point turned into a
// comma: 0.25 becomes "0,25".
QString Units(float value) {
    return QString::number(static_cast<double>(value), 'g', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Builds the groups from top to bottom, sets their starting values, and connects the signals last,
// so that no half-built pane reports a change. Qt's parent ownership frees the widgets; `commands`
// is kept by reference and must outlive the pane.
FurtherFogPane::FurtherFogPane(view::ViewCommands& commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
    setObjectName(QStringLiteral("FurtherFogPane"));
    setWindowTitle(QStringLiteral("Weitere Nebelparameter"));
    setAccessibleName(QStringLiteral("Weitere Nebelparameter"));
    auto* layout = new QVBoxLayout(this);

    auto* distance = new QGroupBox(QStringLiteral("GL_FOG_DISTANCE_MODE_NV"), this);
    auto* distanceLayout = new QVBoxLayout(distance);
    // The order matches kModes in Change: id 0 is the absolute plane distance, 1 the signed one, 2
    // the radial one. ShowOffer locks ids 1 and 2 by number.
    distanceGroup_ = Radios(distance, distanceLayout,
                            {"GL_EYE_PLANE_ABSOLUTE_NV", "GL_EYE_PLANE", "GL_EYE_RADIAL_NV"});
    distanceLayout->addWidget(Sentence(
        QStringLiteral("OpenGL (GL_NV_fog_distance): |z_e|, der Abstand von der Ebene des Auges "
                       "(Vorgabe); z_e mit Vorzeichen; oder der gerade Abstand zum Auge. "
                       "Mesa: GL_EYE_PLANE nimmt z_e, vor dem Auge negativ, und lässt bei "
                       "GL_EXP und GL_LINEAR alles vor dem Auge ohne Nebel; GL_EYE_RADIAL_NV "
                       "rechnet den Abstand je Ecke und den Faktor je Fragment."),
        distance));
    // Starts empty; ShowOffer writes the reason and hides the label when there is none.
    distanceReason_ = Sentence(QString(), distance);
    distanceLayout->addWidget(distanceReason_);
    layout->addWidget(distance);

    auto* hint = new QGroupBox(QStringLiteral("GL_FOG_HINT"), this);
    auto* hintLayout = new QVBoxLayout(hint);
    hintGroup_ = Radios(hint, hintLayout, {"GL_DONT_CARE", "GL_FASTEST", "GL_NICEST"});
    hintSentence_ = Sentence(QString(), hint);
    hintLayout->addWidget(hintSentence_);
    layout->addWidget(hint);

    auto* coord = new QGroupBox(QStringLiteral("GL_FOG_COORD_SRC"), this);
    auto* coordLayout = new QVBoxLayout(coord);
    // Id 1 is the fog coordinate, which ShowOffer enables and Change tests for.
    coordGroup_ = Radios(coord, coordLayout, {"GL_FRAGMENT_DEPTH", "GL_FOG_COORD"});
    coordLayout->addWidget(Sentence(
        QStringLiteral("GL_FOG_COORD: statt des Abstands nimmt OpenGL die Nebelkoordinate, "
                       "die glFogCoordf jeder Ecke gibt. Hier Bodennebel: wie tief die Ecke "
                       "unter der Nebeldecke in Höhe %1 liegt, mal %2. So stehen nahe und ferne "
                       "Würfel gleich im Nebel, die Spitzen frei. Mesa: die Koordinate je Ecke, "
                       "über die Fläche verteilt, ihr Betrag, der Faktor je Fragment.")
            .arg(Units(fog::kGroundFogTop), Units(fog::kGroundFogPerDepth)),
        coord));
    coordReason_ = Sentence(QString(), coord);
    coordLayout->addWidget(coordReason_);
    layout->addWidget(coord);

    auto* clear = new QGroupBox(QStringLiteral("Hintergrund"), this);
    auto* clearLayout = new QVBoxLayout(clear);
    auto* colorRow = new QHBoxLayout;
    clearWithFog_ = new QCheckBox(QStringLiteral("Hintergrund in Nebelfarbe"), clear);
    clearWithFog_->setChecked(true);
    clearColor_ = new QComboBox(clear);
    clearColor_->setAccessibleName(QStringLiteral("Eigene Hintergrundfarbe"));
    // Filled in the array's order, because Change looks the colour up by the list's index.
    for (const NamedColor& c : kClearColors)
        clearColor_->addItem(QString::fromUtf8(c.name));
    // Matches the box checked above. Change keeps the two in step later, but it has not run yet.
    clearColor_->setEnabled(false);
    auto* colorLabel = new QLabel(QStringLiteral("&Eigene Farbe:"), clear);
    colorLabel->setBuddy(clearColor_);
    clearLayout->addWidget(clearWithFog_);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(clearColor_, 1);
    clearLayout->addLayout(colorRow);
    layout->addWidget(clear);

    auto* eye = new QGroupBox(QStringLiteral("Auge"), this);
    auto* eyeLayout = new QVBoxLayout(eye);
    auto* turnRow = new QHBoxLayout;
    auto* turnLabel = new QLabel(QStringLiteral("&Blickrichtung"), eye);
    turn_ = new QSlider(Qt::Horizontal, eye);
    turn_->setObjectName(QStringLiteral("Blickrichtung"));
    turn_->setAccessibleName(QStringLiteral("Blickrichtung"));
    // Whole degrees, positive to the left as ShowEye writes them; Change passes the value on
    // unscaled.
    turn_->setRange(-60, 60);
    turn_->setValue(0);
    turn_->setSingleStep(1);
    turn_->setPageStep(10);
    turn_->setTickPosition(QSlider::TicksBelow);
    turn_->setTickInterval(30);
    turnLabel->setBuddy(turn_);
    turnValue_ = new QLabel(eye);
    // Measured with a text longer than those ShowEye writes ("60° rechts" has no minus), so the
    // slider keeps its width while the number changes.
    turnValue_->setMinimumWidth(turnValue_->fontMetrics().horizontalAdvance(QStringLiteral("-60° rechts")));
    turnRow->addWidget(turnLabel);
    turnRow->addWidget(turn_, 1);
    turnRow->addWidget(turnValue_);
    eyeLayout->addLayout(turnRow);
    auto* stepRow = new QHBoxLayout;
    forward_ = new QPushButton(QStringLiteral("Auge &vor"), eye);
    back_ = new QPushButton(QStringLiteral("Auge &zurück"), eye);
    eyeAt_ = new QLabel(eye);
    stepRow->addWidget(forward_);
    stepRow->addWidget(back_);
    stepRow->addStretch(1);
    eyeLayout->addLayout(stepRow);
    eyeLayout->addWidget(eyeAt_);
    eyeLayout->addWidget(Sentence(
        QStringLiteral("Gedreht ändert der ebene Nebel (GL_EYE_PLANE_ABSOLUTE_NV), welche Würfel "
                       "im Nebel stehen: |z_e| folgt der Blickrichtung. Der radiale Nebel "
                       "(GL_EYE_RADIAL_NV) ändert sich nicht: der Abstand zum Auge bleibt, wohin "
                       "es auch blickt."),
        eye));
    layout->addWidget(eye);
    layout->addStretch(1);

    // Switching radio buttons emits twice, once for the button going off and once for the one
    // coming on. Acting on the second alone gives one Change per switch, with checkedId already at
    // the new button.
    connect(distanceGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Change();
    });
    connect(hintGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Change();
    });
    connect(coordGroup_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            Change();
    });
    connect(clearWithFog_, &QCheckBox::toggled, this, &FurtherFogPane::Change);
    connect(clearColor_, &QComboBox::currentIndexChanged, this, &FurtherFogPane::Change);
    connect(turn_, &QSlider::valueChanged, this, &FurtherFogPane::Change);
    // The eye's position has no widget that holds it, so the buttons step the value in extras_
    // rather than go straight to Change.
    connect(forward_, &QPushButton::clicked, this, [this] { StepEye(kEyeStep); });
    connect(back_, &QPushButton::clicked, this, [this] { StepEye(-kEyeStep); });
    // Fills the texts and the buttons' states without sending anything: the view hears of these
    // settings through Change, from the first alteration on.
    ShowEye();
    ShowOffer(commands_.FogExtrasOffered());
}

void FurtherFogPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked again at every showing, since what the driver can do may have become known after the
    // pane was built, once the OpenGL view was opened.
    ShowOffer(commands_.FogExtrasOffered());
}

// Enables what the driver offers and explains what stays locked. Until the offer is known the
// optional choices are locked as well, with a different reason. The first button of each group is
// not touched, so OpenGL's default can always be chosen.
void FurtherFogPane::ShowOffer(const view::FogExtrasOffer& offer) {
    const QString unknown =
        QStringLiteral("Die OpenGL-Ansicht war noch nicht geöffnet: was der Treiber kann, ist "
                       "noch nicht bekannt.");
    // Both parts are needed: while `known` is false the other fields say nothing about the driver.
    const bool distance = offer.known && offer.distanceMode;
    const bool coord = offer.known && offer.fogCoord;
    for (int id : {1, 2})
        distanceGroup_->button(id)->setEnabled(distance);
    coordGroup_->button(1)->setEnabled(coord);
    // Three cases: not known yet, offered (no text), or locked with the renderer's name in the
    // sentence.
    distanceReason_->setText(
        !offer.known ? unknown
        : distance   ? QString()
                     : QStringLiteral("Gesperrt: dieser Treiber (%1) hat GL_NV_fog_distance nicht.")
                         .arg(QString::fromStdString(offer.renderer)));
    // A hidden label takes no room in the layout, whereas an empty visible one would leave a gap
    // under the group.
    distanceReason_->setVisible(!distanceReason_->text().isEmpty());
    // One case more than above: a driver that has the coordinate through the extension alone keeps
    // the choice enabled, and the label then names the calls used instead of a reason for locking.
    coordReason_->setText(
        !offer.known ? unknown
        : coord      ? (offer.coreFogCoord
                            ? QString()
                            : QStringLiteral("Dieser Treiber hat nur EXT_fog_coord: "
                                             "GL_FOG_COORDINATE_SOURCE_EXT, glFogCoordfEXT."))
                     : QStringLiteral("Gesperrt: dieser Treiber (OpenGL %1) hat weder OpenGL 1.4 "
                                      "noch EXT_fog_coord, also kein glFogCoordf.")
                         .arg(QString::fromStdString(offer.version)));
    coordReason_->setVisible(!coordReason_->text().isEmpty());
    ShowHintSentence(offer);
}

// Two parts: what OpenGL leaves open for any driver, then what was measured. The measured result
// is claimed for llvmpipe alone, so another renderer gets a sentence that says so.
void FurtherFogPane::ShowHintSentence(const view::FogExtrasOffer& offer) {
    QString text = QStringLiteral(
        "OpenGL: der Hinweis ist dem Treiber überlassen; GL_NICEST darf etwa den Nebel je Pixel "
        "rechnen, GL_FASTEST je Ecke, GL_DONT_CARE (Vorgabe) was er will. ");
    // Empty while no driver is known; the text then reads "noch unbekannt" in place of a name.
    const QString renderer = QString::fromStdString(offer.renderer);
    // A search within the string, because the renderer's name carries further details around this
    // word.
    if (renderer.contains(QStringLiteral("llvmpipe")))
        text += QStringLiteral(
            "Dieser Treiber (%1), gemessen: alle drei geben Bild für Bild dasselbe; er rechnet "
            "den Abstand je Ecke und den Faktor je Fragment, welcher Hinweis auch gilt.")
                    .arg(renderer);
    else
        text += QStringLiteral("Gemessen ist nur Mesas llvmpipe (alle drei geben dasselbe Bild); "
                               "dieser Treiber (%1) ist es nicht.")
                    .arg(renderer.isEmpty() ? QStringLiteral("noch unbekannt") : renderer);
    hintSentence_->setText(text);
}

void FurtherFogPane::StepEye(float by) {
    // A step that would pass a limit ends exactly on it, so the comparisons with the limits here
    // and in ShowEye can be exact.
    const float next = std::clamp(extras_.eyeForward + by, kEyeBackMost, kEyeForwardMost);
    // Already at the limit: nothing changed, so the view is not sent the same settings again.
    if (next == extras_.eyeForward)
        return;
    extras_.eyeForward = next;
    // Change rebuilds the other settings from their widgets and leaves eyeForward as it was just
    // set.
    Change();
}

// Reads the turn from the slider but the position from extras_, so extras_.eyeForward must be up
// to date before the call. It sets texts and enabled states only, and so cannot set off another
// Change.
void FurtherFogPane::ShowEye() {
    const int degrees = turn_->value();
    // The side is told in words and the sign dropped: -20 reads "20° rechts", 20 reads "20°
    // links", and 0 names no side.
    turnValue_->setText(degrees == 0  ? QStringLiteral("0°")
                        : degrees > 0 ? QStringLiteral("%1° links").arg(degrees)
                                      : QStringLiteral("%1° rechts").arg(-degrees));
    // The amount is written without its sign; the word after it tells forward from back.
    eyeAt_->setText(extras_.eyeForward == 0.0f
                        ? QStringLiteral("Auge am Anfang")
                        : QStringLiteral("Auge %1 Einheiten %2")
                              .arg(Units(std::abs(extras_.eyeForward)),
                                   extras_.eyeForward > 0 ? QStringLiteral("vorgerückt")
                                                          : QStringLiteral("zurückgerückt")));
    // Gives a screen reader the side as well, which the slider's bare number does not tell.
    turn_->setAccessibleDescription(turnValue_->text());
    // Each button goes grey at its own limit, where StepEye would do nothing, and comes back after
    // a step the other way.
    forward_->setEnabled(extras_.eyeForward < kEyeForwardMost);
    back_->setEnabled(extras_.eyeForward > kEyeBackMost);
}

// Every control ends up here, and the whole set is gathered anew each time instead of patching the
// one that changed. A new setting therefore needs its widget read here, or, like eyeForward, has
// to be kept in extras_ by its own handler.
void FurtherFogPane::Change() {
    static constexpr fog::DistanceMode kModes[] = {fog::DistanceMode::EyePlaneAbsolute,
                                                   fog::DistanceMode::EyePlane,
                                                   fog::DistanceMode::EyeRadial};
    static constexpr fog::FogHint kHints[] = {fog::FogHint::DontCare, fog::FogHint::Fastest,
                                              fog::FogHint::Nicest};
    // checkedId is -1 when no button is checked; the lower bound turns that into entry 0, the
    // default, instead of an index before the array.
    extras_.distanceMode = kModes[std::max(0, distanceGroup_->checkedId())];
    extras_.hint = kHints[std::max(0, hintGroup_->checkedId())];
    extras_.coordSource = coordGroup_->checkedId() == 1 ? fog::FogCoordSource::FogCoord
                                                        : fog::FogCoordSource::FragmentDepth;
    extras_.clearWithFogColor = clearWithFog_->isChecked();
    // The own colour counts only while the fog colour is not used for clearing, so the list is
    // locked otherwise. Its choice is kept and still sent.
    clearColor_->setEnabled(!extras_.clearWithFogColor);
    // An empty selection gives index -1, which is raised to 0 before the cast; unsigned, it would
    // become a huge index.
    extras_.clearColor = kClearColors[static_cast<std::size_t>(
                                          std::max(0, clearColor_->currentIndex()))]
                             .color;
    extras_.eyeTurnDegrees = static_cast<float>(turn_->value());
    // Before the settings are sent, so that the pane's texts already match what the view is told.
    ShowEye();
    // Hands over the complete set, not a difference, so the receiver needs no memory of earlier
    // calls.
    commands_.SetFogExtras(extras_);
}

} // namespace inspector
