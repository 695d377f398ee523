// SPDX-License-Identifier: GPL-3.0-or-later
#include "main.h"

#include "platform/application/application.h"
#include "platform/controls/classic_palette.h"
#include "platform/controls/screen_placement.h"
#include "text/decimal_text.h"
#include "fog/fog_scales.h"

#include <QCloseEvent>
#include <QShowEvent>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(platform::GlSurface& surface, const view::FogEntryPoints& fogEntryPoints,
                     QWidget* parent)
    : QWidget(parent), fog(fogEntryPoints), context_(surface, fog, [this] { RequestFrame(); }),
      scene_(context_, fog) {
    setupUi(this);
    if (const platform::Application* app = platform::App(); app != nullptr && app->HighContrast())
        platform::FollowHighContrast(*this);
    udFogStart->setArrowNames(QStringLiteral("Start erhöhen"), QStringLiteral("Start verringern"));
    udFogEnd->setArrowNames(QStringLiteral("Ende erhöhen"), QStringLiteral("Ende verringern"));
    // A reader hears the density the panel shows beside the slider, not its position.
    tbFogDens->setShownValue(
        [](int position) { return static_cast<double>(fog::DensityOfPosition(position)); },
        [](int position) {
            return QString::fromStdString(text::FormatNumber(fog::DensityOfPosition(position)));
        });
    // The idle component is not a widget, so the layout cannot hold it.
    ApplicationEvents1 = new platform::ApplicationEvents(this);
    ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));
    connect(ApplicationEvents1, &platform::ApplicationEvents::OnIdle, this,
            &TMainForm::ApplicationEvents1Idle);
    // Laid out at a fixed place on the screen, not centred; moved only as far as a small
    // screen (or a large scale factor) needs to keep it all on view. 678 x 479 is the laid-out
    // size with frame and title bar.
    platform::PlaceOnScreen(*this, QPoint(226, 166), QSize(678, 479));
    watcher_ = view::MakeViewObserver(this, Screen, *this);
    observer_ = watcher_.get();
    TellRangeTexts();
    FormCreate(this);
}

TMainForm::~TMainForm() {
    // Gone before the view closes, so it never watches a frame of a window half torn down.
    observer_ = nullptr;
    watcher_.reset();
    framesWatched_ = false;
    // A window destroyed without being closed still gives its contexts back.
    platform::CloseAction action = platform::CloseAction::Free;
    FormClose(this, action);
}

void TMainForm::FormCreate(QObject* /*Sender*/) {
    context_.glReady = false;
    // Numbers read and written German-style, whatever the system's locale says.
    text::SetDecimalSeparator(',');
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is the system's show, not the program's.
    if (!event->spontaneous())
        platform::Guarded([this] { FormShow(this); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    platform::CloseAction action = platform::CloseAction::Hide;
    platform::Guarded([&] { FormClose(this, action); });
    if (action == platform::CloseAction::None)
        event->ignore();
    else
        event->accept();
}
