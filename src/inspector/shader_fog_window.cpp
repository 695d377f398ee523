// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/shader_fog_window.h"

#include "inspector/choice_group.h"
#include "inspector/glsl_highlighter.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTimer>

namespace inspector {

namespace {

// Lays out the pane with the twin's picture, or its failure text, beside two shader editors, and
// turns what the user does there into signals. ShaderFog answers those signals and hands results
// back through the Show methods; nothing here builds a shader or compares frames. Typing is
// reported as `edited` only after kDebounceMs without a further change, while text written by
// ShowShaders is kept out of that path by showingGenerated_. Arrange fits the widgets to a wide or
// narrow pane, and ShapeOf measures an arrangement by trying it and then putting the present one
// back.
constexpr int kDebounceMs = 300;
// Below this an editor shows too little of a line to read; past that it only takes room.
constexpr QSize kLeastEditor(380, 150);
// Serves only as a minimum while ShapeOf measures; the editors themselves are not capped at it.
constexpr QSize kMostEditor(560, 300);
// Where the pane is narrow: the lines wrap, so the text reads without scrolling sideways.
constexpr QSize kLeastNarrowEditor(180, 70);
// The twin's picture scaled down no further than this where the pane is narrow.
constexpr int kLeastPicture = 180;
const QString kPictureName = QStringLiteral("Shader-Bild");

QPlainTextEdit* ShaderEdit(const QString& name) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Long lines wrap at the editor's edge: the text reads without scrolling sideways however
    // narrow the pane.
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab goes on to the next control, as everywhere else: it never types into the shader.
    edit->setTabChangesFocus(true);
    // A starting value: Arrange and ShapeOf set this minimum anew.
    edit->setMinimumSize(kLeastEditor);
    new GlslHighlighter(edit->document());
    return edit;
}

// A group a screen reader names by its title, which it reads before the buttons in it.
QWidget* ChoiceRow(const QString& title, QRadioButton* first, QRadioButton* second,
                   QRadioButton* third = nullptr) {
    auto* row = new ChoiceGroup;
    // The title above its buttons, which keeps the row narrow.
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* buttons = new QHBoxLayout;
    // The label keeps its colon, the accessible name drops it: "Abstand:" is read as "Abstand".
    QString name = title;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    row->setAccessibleName(name);
    layout->addWidget(new QLabel(title));
    buttons->addWidget(first);
    buttons->addWidget(second);
    buttons->addStretch();
    layout->addLayout(buttons);
    // A long third choice on a line of its own, so that the row stays narrow.
    if (third != nullptr)
        layout->addWidget(third);
    // The group is exclusive by default, so checking one button unchecks the other in the row.
    // SetChoices relies on this and never unchecks anything itself.
    auto* group = new QButtonGroup(row);
    group->addButton(first);
    group->addButton(second);
    if (third != nullptr)
        group->addButton(third);
    // Done before the constructor connects the buttons, so this first choice sends no
    // choicesChanged.
    first->setChecked(true);
    return row;
}

QString ErrorText(const QString& stage, const std::vector<ShaderError>& errors) {
    QStringList lines;
    for (const ShaderError& error : errors)
        lines << (error.line > 0 ? QStringLiteral("%1, Zeile %2: %3")
                                       .arg(stage)
                                       .arg(error.line)
                                       .arg(QString::fromStdString(error.message))
                                 : QStringLiteral("%1: %2").arg(
                                       stage, QString::fromStdString(error.message)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Takes over `twin`: it either becomes a page of the picture stack or, when it reports a failure,
// is deleted. The caller has to read failure() beforehand and must not keep a failed twin.
ShaderFogWindow::ShaderFogWindow(TwinView* twin) {
    setWindowTitle(QStringLiteral("Shader-Nebel"));
    setObjectName(QStringLiteral("ShaderFogWindow"));

    picture_ = new QStackedWidget;
    twin_ = twin;
    // The twin's side counts device pixels, widget sizes do not: 800 at a pixel ratio of 2 makes a
    // picture 400 wide.
    fullSide_ = QSize(twin->side(), twin->side()) / devicePixelRatioF();
    const QSize side = fullSide_;
    if (twin->failure().isEmpty()) {
        twin->setAccessibleName(kPictureName);
        picture_->addWidget(twin);
    } else {
        failure_ = new QLabel(twin->failure());
        failure_->setObjectName(QStringLiteral("TwinFailure"));
        failure_->setWordWrap(true);
        failure_->setAlignment(Qt::AlignCenter);
        failure_->setMinimumSize(side);
        picture_->addWidget(failure_);
        // The failed twin never entered the stack, so no parent would delete it. With twin_ null,
        // Pictures() gives out failure_ instead.
        twin->deleteLater();
        twin_ = nullptr;
    }
    differencePicture_ = new QLabel;
    differencePicture_->setMinimumSize(side);
    differencePicture_->setMaximumSize(side);
    // The difference picture has one pixel per device pixel of the twin, so it has to be scaled to
    // the label, which may also shrink in a narrow pane.
    differencePicture_->setScaledContents(true);
    differencePicture_->setAccessibleName(QStringLiteral("Differenzbild"));
    // This is page 1, after the twin or the failure text as page 0. The checkbox handler below
    // switches by these numbers, so the order of the addWidget calls matters.
    picture_->addWidget(differencePicture_);

    proof_ = new QLabel(QStringLiteral("Abweichung zum klassischen Nebel: noch nicht verglichen"));
    proof_->setObjectName(QStringLiteral("ProofLabel"));
    proof_->setWordWrap(true);
    difference_ = new QCheckBox(QStringLiteral("Differenzbild"));
    // Without a twin there is no comparison, and so no difference to show.
    difference_->setEnabled(failure_ == nullptr);
    eyePlane_ = new QRadioButton(QStringLiteral("Augenebene"));
    radial_ = new QRadioButton(QStringLiteral("radial"));
    perFragment_ = new QRadioButton(QStringLiteral("je Fragment"));
    perVertex_ = new QRadioButton(QStringLiteral("je Ecke"));
    // What Mesa's classic fog does for GL_EYE_RADIAL_NV (measured).
    distancePerVertex_ = new QRadioButton(QStringLiteral("Abstand je Ecke, Faktor je Fragment"));

    auto* left = new QVBoxLayout;
    left->addWidget(picture_, 0, Qt::AlignHCenter);
    left->addWidget(proof_);
    left->addWidget(difference_);
    left->addWidget(ChoiceRow(QStringLiteral("Abstand:"), eyePlane_, radial_));
    left->addWidget(
        ChoiceRow(QStringLiteral("Auswertung:"), perFragment_, perVertex_, distancePerVertex_));
    left->addStretch();

    vertexEdit_ = ShaderEdit(QStringLiteral("VertexShaderEdit"));
    fragmentEdit_ = ShaderEdit(QStringLiteral("FragmentShaderEdit"));
    errors_ = new QLabel;
    errors_->setObjectName(QStringLiteral("ShaderErrors"));
    errors_->setWordWrap(true);
    errors_->setStyleSheet(QStringLiteral("color: #a00000"));
    note_ = new QLabel(QStringLiteral(
        "Eigene Fassung in Kraft: Änderungen am Nebel setzen nur noch die Uniforms. "
        "„Zurücksetzen“ bringt den erzeugten Shader zurück."));
    note_->setObjectName(QStringLiteral("OwnEditNote"));
    note_->setWordWrap(true);
    note_->hide();
    building_ = new QLabel(QStringLiteral(
        "Der Shader wird übersetzt; bis er fertig ist, zeigt das Bild das Programm davor."));
    building_->setObjectName(QStringLiteral("BuildingNote"));
    building_->setWordWrap(true);
    building_->hide();
    reset_ = new QPushButton(QStringLiteral("Zurücksetzen"));
    reset_->setEnabled(false);
    editors_ = new QWidget;
    auto* right = new QVBoxLayout(editors_);
    right->setContentsMargins(0, 0, 0, 0);
    // Each editor named by its label, for a screen reader.
    for (auto [edit, title] : {std::pair{vertexEdit_, "Vertex-Shader"},
                               std::pair{fragmentEdit_, "Fragment-Shader"}}) {
        auto* label = new QLabel(QString::fromLatin1(title));
        label->setBuddy(edit);
        right->addWidget(label);
        // The fragment editor gets twice the vertex editor's share of the height.
        right->addWidget(edit, edit == vertexEdit_ ? 1 : 2);
    }
    right->addWidget(building_);
    right->addWidget(errors_);
    right->addWidget(note_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    right->addLayout(buttons);

    // The direction of this layout is also the only record of the current arrangement: ShapeOf
    // reads it back to know what to restore.
    top_ = new QBoxLayout(QBoxLayout::LeftToRight, this);
    top_->addLayout(left);
    top_->addWidget(editors_, 1);

    debounce_ = new QTimer(this);
    // Each change starts the wait again: keystrokes at 0, 200 and 400 ms lead to a single `edited`
    // at about 700 ms.
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &ShaderFogWindow::edited);
    for (QPlainTextEdit* edit : {vertexEdit_, fragmentEdit_})
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            // Without this test a generated text would come back as an edit and be built a second
            // time.
            if (!showingGenerated_)
                debounce_->start();
        });
    connect(reset_, &QPushButton::clicked, this, &ShaderFogWindow::resetAsked);
    // Three of the five buttons are enough, since `toggled` also fires when a button goes off:
    // choosing eyePlane_ is noticed through radial_, choosing perFragment_ through whichever of
    // the other two was on. A switch between perVertex_ and distancePerVertex_ fires twice.
    for (QRadioButton* button : {radial_, perVertex_, distancePerVertex_})
        connect(button, &QRadioButton::toggled, this, &ShaderFogWindow::choicesChanged);
    connect(difference_, &QCheckBox::toggled, this, [this](bool shown) {
        // The page is switched before its picture is renewed. ShaderFog answers the signal by
        // asking for a frame to compare, and ShowProof fills the label once that is done.
        picture_->setCurrentIndex(shown ? 1 : 0);
        emit differenceToggled();
    });
    // Where the window opens with the focus: its first control that can take it.
    (difference_->isEnabled() ? static_cast<QWidget*>(difference_) : eyePlane_)->setFocus();
}

void ShaderFogWindow::ShowShaders(const fog::ShaderPair& shaders) {
    // Has to span the whole loop: textChanged is emitted while setPlainText is still running.
    showingGenerated_ = true;
    // Only what changed, so that a new density does not send the reader back to the top.
    for (const auto& [edit, text] :
         {std::pair{vertexEdit_, &shaders.vertex}, std::pair{fragmentEdit_, &shaders.fragment}}) {
        const QString wanted = QString::fromStdString(*text);
        if (edit->toPlainText() == wanted)
            continue;
        // setPlainText goes back to the top, so the position is kept and set again; the scroll bar
        // limits it if the new text is shorter.
        const int scroll = edit->verticalScrollBar() ? edit->verticalScrollBar()->value() : 0;
        edit->setPlainText(wanted);
        if (edit->verticalScrollBar())
            edit->verticalScrollBar()->setValue(scroll);
    }
    showingGenerated_ = false;
}

// ShaderFog compares this pair with the generated one to tell whether the learner has an edit of
// their own. Typing the generated text back in therefore ends the own edit.
fog::ShaderPair ShaderFogWindow::shaders() const {
    return {vertexEdit_->toPlainText().toStdString(), fragmentEdit_->toPlainText().toStdString()};
}

void ShaderFogWindow::MarkErrors(QPlainTextEdit& edit, const std::vector<ShaderError>& errors) {
    QList<QTextEdit::ExtraSelection> marks;
    for (const ShaderError& error : errors) {
        const QTextBlock block = edit.document()->findBlockByNumber(error.line - 1);
        // Errors without a line, or with one past the end of the text, get no mark; ShowBuild
        // still lists them.
        if (error.line <= 0 || !block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(0xff, 0xc8, 0xc8));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    // Replaces the earlier marks, so an empty list clears them. The text itself is untouched, and
    // no `edited` follows from marking.
    edit.setExtraSelections(marks);
}

// Shows the outcome of one build in place of the one before. Link errors belong to neither editor,
// so they appear only in the list below.
void ShaderFogWindow::ShowBuild(const BuildResult& result) {
    MarkErrors(*vertexEdit_, result.vertexErrors);
    MarkErrors(*fragmentEdit_, result.fragmentErrors);
    QStringList texts;
    texts << ErrorText(QStringLiteral("Vertex-Shader"), result.vertexErrors)
          << ErrorText(QStringLiteral("Fragment-Shader"), result.fragmentErrors)
          << ErrorText(QStringLiteral("Binden"), result.linkErrors);
    // Stages without errors gave empty strings, which would otherwise leave blank lines.
    texts.removeAll(QString());
    // A pair that linked can still bring messages; they are then listed without this note, because
    // the picture does show the new program.
    if (!result.linked && !texts.isEmpty())
        texts << QStringLiteral("Das Bild zeigt weiter das zuletzt gebundene Programm.");
    errors_->setText(texts.join(QLatin1Char('\n')));
}

void ShaderFogWindow::ShowBuilding(bool building) {
    building_->setVisible(building);
}

// Only displays the state; ShaderFog decides whether the text is an own edit. Resetting is
// possible just while there is one.
void ShaderFogWindow::ShowOwnEdit(bool own) {
    note_->setVisible(own);
    reset_->setEnabled(own);
}

// `largest` is in steps of 255, so 3 reads "höchstens 3/255". ShaderFog passes a null image while
// the checkbox is off, which empties the label rather than leaving an older difference in it.
void ShaderFogWindow::ShowProof(int largest, const QImage& difference) {
    proof_->setText(
        QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255").arg(largest));
    differencePicture_->setPixmap(QPixmap::fromImage(difference));
}

// eyePlane_ and perFragment_ are what remains when no other button of their row is on. The result
// is only the user's part: ShaderFog::Choices adds the fog coordinate and, where it applies, the
// signed eye plane.
fog::ShaderChoices ShaderFogWindow::choices() const {
    return {radial_->isChecked() ? fog::FogDistance::Radial : fog::FogDistance::EyePlane,
            perVertex_->isChecked()           ? fog::FogEvaluation::PerVertex
            : distancePerVertex_->isChecked() ? fog::FogEvaluation::DistancePerVertex
                                              : fog::FogEvaluation::PerFragment};
}

// Sends choicesChanged just as a click does, but only for buttons that really change. The rows are
// set one after the other: going from the defaults to Radial with DistancePerVertex, a listener
// first sees Radial with PerFragment. SignedEyePlane has no button and selects eyePlane_.
void ShaderFogWindow::SetChoices(fog::ShaderChoices choices) {
    (choices.distance == fog::FogDistance::Radial ? radial_ : eyePlane_)->setChecked(true);
    (choices.evaluation == fog::FogEvaluation::PerVertex           ? perVertex_
     : choices.evaluation == fog::FogEvaluation::DistancePerVertex ? distancePerVertex_
                                                                   : perFragment_)
        ->setChecked(true);
}

bool ShaderFogWindow::differenceShown() const {
    return difference_->isChecked();
}

// The stack and both of its pages, since the limits of a page also count towards the size of the
// stack. No entry is null: the constructor leaves exactly one of twin_ and failure_ set.
std::vector<QWidget*> ShaderFogWindow::Pictures() const {
    return {picture_, differencePicture_,
            twin_ != nullptr ? static_cast<QWidget*>(twin_) : static_cast<QWidget*>(failure_)};
}

void ShaderFogWindow::Arrange(Arrangement arrangement) {
    const bool wide = arrangement == Arrangement::ChartBesideTable;
    top_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Wide, the picture at the view's own size; narrow, scaled down as far as it must be.
    const QSize least = wide ? fullSide_ : QSize(kLeastPicture, kLeastPicture).boundedTo(fullSide_);
    for (QWidget* picture : Pictures()) {
        // `least` never exceeds the maximum set next: with a full side of 400 the narrow minimum
        // is 180, with a full side of 150 it stays 150.
        picture->setMinimumSize(least);
        picture->setMaximumSize(fullSide_);
    }
    for (QPlainTextEdit* edit : {vertexEdit_, fragmentEdit_})
        edit->setMinimumSize(wide ? kLeastEditor : kLeastNarrowEditor);
    // Wrapped texts ask for a width of their own guessing; narrow, they wrap to the picture's.
    for (QLabel* label : {proof_, errors_, note_, building_})
        label->setMinimumWidth(wide ? 0 : kLeastPicture);
    // A layout keeps what its widgets asked for until they ask again.
    for (QWidget* inner : {static_cast<QWidget*>(editors_), static_cast<QWidget*>(picture_)})
        inner->updateGeometry();
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    top_->invalidate();
    // Tells the layout around this pane that its size limits have changed.
    updateGeometry();
}

// Measures by really rearranging the pane, so every change made here has to be undone before
// returning.
Shape ShaderFogWindow::ShapeOf(Arrangement arrangement) {
    const QBoxLayout::Direction current = top_->direction();
    const Arrangement was = current == QBoxLayout::LeftToRight ? Arrangement::ChartBesideTable
                                                                : Arrangement::ChartAboveTable;
    Arrange(arrangement);
    // Each layout keeps the sizes it measured until told otherwise, the inner ones too.
    const auto measured = [this] {
        for (QWidget* inner : {static_cast<QWidget*>(editors_), static_cast<QWidget*>(picture_)})
            inner->updateGeometry();
        for (QLayout* layout : findChildren<QLayout*>())
            layout->invalidate();
        top_->invalidate();
        return top_->totalMinimumSize();
    };
    // Must come before the minimums are raised below, or both measurements would be the large one.
    const QSize least = measured();
    // At its most: the picture at the view's size and the editors as large as they help.
    for (QWidget* picture : Pictures())
        picture->setMinimumSize(fullSide_);
    for (QPlainTextEdit* edit : {vertexEdit_, fragmentEdit_})
        edit->setMinimumSize(kMostEditor);
    const QSize most = measured();
    // Restores more than the direction: Arrange also sets the picture and editor minimums again,
    // which the measuring had overwritten.
    Arrange(was);
    // Keeps the larger value in each direction, so the most is never below the least: 500 by 650
    // against a least of 200 by 700 becomes 500 by 700.
    return {arrangement, least, most.expandedTo(least)};
}

void ShaderFogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // ShaderFog starts its comparison timer on this and asks for a frame, so the twin catches up
    // with the view.
    emit visibilityChanged(true);
}

void ShaderFogWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // ShaderFog stops both its timers on this and discards the frames still waiting, so a hidden
    // pane costs no drawing.
    emit visibilityChanged(false);
}

} // namespace inspector
