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
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTimer>

namespace inspector {

namespace {

constexpr int kDebounceMs = 300;
// Below this an editor shows too little of a line to read; past that it only takes room.
constexpr QSize kLeastEditor(380, 150);
constexpr QSize kMostEditor(560, 300);
constexpr QSize kLeastScrolled(320, 320);
const QString kPictureName = QStringLiteral("Shader-Bild");

QPlainTextEdit* ShaderEdit(const QString& name) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(name);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab goes on to the next control, as everywhere else: it never types into the shader.
    edit->setTabChangesFocus(true);
    edit->setMinimumSize(kLeastEditor);
    new GlslHighlighter(edit->document());
    return edit;
}

// A group a screen reader names by its title, which it reads before the buttons in it.
QWidget* ChoiceRow(const QString& title, QRadioButton* first, QRadioButton* second,
                   QRadioButton* third = nullptr) {
    auto* row = new ChoiceGroup;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QString name = title;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    row->setAccessibleName(name);
    layout->addWidget(new QLabel(title));
    layout->addWidget(first);
    layout->addWidget(second);
    if (third != nullptr)
        layout->addWidget(third);
    layout->addStretch();
    auto* group = new QButtonGroup(row);
    group->addButton(first);
    group->addButton(second);
    if (third != nullptr)
        group->addButton(third);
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

ShaderFogWindow::ShaderFogWindow(TwinView* twin) {
    setWindowTitle(QStringLiteral("Shader-Nebel"));
    setObjectName(QStringLiteral("ShaderFogWindow"));

    picture_ = new QStackedWidget;
    const QSize side = QSize(twin->side(), twin->side()) / devicePixelRatioF();
    if (twin->failure().isEmpty()) {
        twin->setAccessibleName(kPictureName);
        picture_->addWidget(twin);
    } else {
        failure_ = new QLabel(twin->failure());
        failure_->setObjectName(QStringLiteral("TwinFailure"));
        failure_->setWordWrap(true);
        failure_->setAlignment(Qt::AlignCenter);
        failure_->setFixedSize(side);
        picture_->addWidget(failure_);
        twin->deleteLater();
    }
    differencePicture_ = new QLabel;
    differencePicture_->setFixedSize(side);
    differencePicture_->setScaledContents(true);
    differencePicture_->setAccessibleName(QStringLiteral("Differenzbild"));
    picture_->addWidget(differencePicture_);

    proof_ = new QLabel(QStringLiteral("Abweichung zum klassischen Nebel: noch nicht verglichen"));
    proof_->setObjectName(QStringLiteral("ProofLabel"));
    difference_ = new QCheckBox(QStringLiteral("Differenzbild"));
    difference_->setEnabled(failure_ == nullptr);
    eyePlane_ = new QRadioButton(QStringLiteral("Augenebene"));
    radial_ = new QRadioButton(QStringLiteral("radial"));
    perFragment_ = new QRadioButton(QStringLiteral("je Fragment"));
    perVertex_ = new QRadioButton(QStringLiteral("je Ecke"));
    // What Mesa's classic fog does for GL_EYE_RADIAL_NV (measured).
    distancePerVertex_ = new QRadioButton(QStringLiteral("Abstand je Ecke, Faktor je Fragment"));

    auto* left = new QVBoxLayout;
    left->addWidget(picture_);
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
        right->addWidget(edit, edit == vertexEdit_ ? 1 : 2);
    }
    right->addWidget(building_);
    right->addWidget(errors_);
    right->addWidget(note_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(reset_);
    right->addLayout(buttons);

    // Where the screen beside the main window is too small for all of it, the window scrolls
    // rather than cover the main window.
    content_ = new QWidget;
    top_ = new QBoxLayout(QBoxLayout::LeftToRight, content_);
    top_->addLayout(left);
    top_->addWidget(editors_, 1);
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content_);
    // The scroll area is no control of its own; the keys reach the controls in it.
    scroll_->setFocusPolicy(Qt::NoFocus);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroll_);

    debounce_ = new QTimer(this);
    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    connect(debounce_, &QTimer::timeout, this, &ShaderFogWindow::edited);
    for (QPlainTextEdit* edit : {vertexEdit_, fragmentEdit_})
        connect(edit, &QPlainTextEdit::textChanged, this, [this] {
            if (!showingGenerated_)
                debounce_->start();
        });
    connect(reset_, &QPushButton::clicked, this, &ShaderFogWindow::resetAsked);
    for (QRadioButton* button : {radial_, perVertex_, distancePerVertex_})
        connect(button, &QRadioButton::toggled, this, &ShaderFogWindow::choicesChanged);
    connect(difference_, &QCheckBox::toggled, this, [this](bool shown) {
        picture_->setCurrentIndex(shown ? 1 : 0);
        emit differenceToggled();
    });
    // Where the window opens with the focus: its first control that can take it.
    (difference_->isEnabled() ? static_cast<QWidget*>(difference_) : eyePlane_)->setFocus();
}

void ShaderFogWindow::ShowShaders(const fog::ShaderPair& shaders) {
    showingGenerated_ = true;
    // Only what changed, so that a new density does not send the reader back to the top.
    for (const auto& [edit, text] :
         {std::pair{vertexEdit_, &shaders.vertex}, std::pair{fragmentEdit_, &shaders.fragment}}) {
        const QString wanted = QString::fromStdString(*text);
        if (edit->toPlainText() == wanted)
            continue;
        const int scroll = edit->verticalScrollBar() ? edit->verticalScrollBar()->value() : 0;
        edit->setPlainText(wanted);
        if (edit->verticalScrollBar())
            edit->verticalScrollBar()->setValue(scroll);
    }
    showingGenerated_ = false;
}

fog::ShaderPair ShaderFogWindow::shaders() const {
    return {vertexEdit_->toPlainText().toStdString(), fragmentEdit_->toPlainText().toStdString()};
}

void ShaderFogWindow::MarkErrors(QPlainTextEdit& edit, const std::vector<ShaderError>& errors) {
    QList<QTextEdit::ExtraSelection> marks;
    for (const ShaderError& error : errors) {
        const QTextBlock block = edit.document()->findBlockByNumber(error.line - 1);
        if (error.line <= 0 || !block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(0xff, 0xc8, 0xc8));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks << mark;
    }
    edit.setExtraSelections(marks);
}

void ShaderFogWindow::ShowBuild(const BuildResult& result) {
    MarkErrors(*vertexEdit_, result.vertexErrors);
    MarkErrors(*fragmentEdit_, result.fragmentErrors);
    QStringList texts;
    texts << ErrorText(QStringLiteral("Vertex-Shader"), result.vertexErrors)
          << ErrorText(QStringLiteral("Fragment-Shader"), result.fragmentErrors)
          << ErrorText(QStringLiteral("Binden"), result.linkErrors);
    texts.removeAll(QString());
    if (!result.linked && !texts.isEmpty())
        texts << QStringLiteral("Das Bild zeigt weiter das zuletzt gebundene Programm.");
    errors_->setText(texts.join(QLatin1Char('\n')));
}

void ShaderFogWindow::ShowBuilding(bool building) {
    building_->setVisible(building);
}

void ShaderFogWindow::ShowOwnEdit(bool own) {
    note_->setVisible(own);
    reset_->setEnabled(own);
}

void ShaderFogWindow::ShowProof(int largest, const QImage& difference) {
    proof_->setText(
        QStringLiteral("Abweichung zum klassischen Nebel: höchstens %1/255").arg(largest));
    differencePicture_->setPixmap(QPixmap::fromImage(difference));
}

fog::ShaderChoices ShaderFogWindow::choices() const {
    return {radial_->isChecked() ? fog::FogDistance::Radial : fog::FogDistance::EyePlane,
            perVertex_->isChecked()           ? fog::FogEvaluation::PerVertex
            : distancePerVertex_->isChecked() ? fog::FogEvaluation::DistancePerVertex
                                              : fog::FogEvaluation::PerFragment};
}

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

void ShaderFogWindow::Arrange(Arrangement arrangement) {
    top_->setDirection(arrangement == Arrangement::ChartBesideTable ? QBoxLayout::LeftToRight
                                                                     : QBoxLayout::TopToBottom);
}

Shape ShaderFogWindow::ShapeOf(Arrangement arrangement) {
    const QBoxLayout::Direction current = top_->direction();
    Arrange(arrangement);
    const auto total = [this](QSize editor) {
        vertexEdit_->setMinimumSize(editor);
        fragmentEdit_->setMinimumSize(editor);
        top_->invalidate();
        return top_->totalMinimumSize();
    };
    const QSize least = total(kLeastEditor);
    const QSize most = total(kMostEditor);
    total(kLeastEditor);
    top_->setDirection(current);
    return {arrangement, least, most};
}

Shape ShaderFogWindow::ScrolledShapeOf(Arrangement arrangement) {
    // Enough to see the picture's better part and a few lines of a shader, scrolled.
    const Shape whole = ShapeOf(arrangement);
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {arrangement, kLeastScrolled, whole.least + QSize(bar, bar)};
}

void ShaderFogWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    emit visibilityChanged(true);
}

void ShaderFogWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    emit visibilityChanged(false);
}

} // namespace inspector
