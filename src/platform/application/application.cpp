// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application/application.h"

#include "platform/application/application_events.h"
#include "platform/controls/classic_palette.h"
#include "platform/controls/classic_style.h"
#include "platform/application/dialog_memory.h"
#include "platform/application/driver_cache.h"
#include "platform/application/error_box.h"
#include "platform/application/error_text.h"
#include "platform/controls/fonts.h"
#include "platform/application/startup_guard.h"
#include "platform/application/termination_signals.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QThread>
#include <QTranslator>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace platform {

namespace {
Application* theApplication = nullptr;

// Qt gets the program's name and nothing else: the program takes no arguments, and
// options meant for Qt (-qwindowtitle, -qwindowgeometry, -reverse, -style,
// -platform, ...) would change its window. The environment still picks the platform.
int toolkitArgc = 1;
char* toolkitArgv[] = {nullptr, nullptr};

int& ProgramNameOnly(char** argv) {
    // Before Qt opens its display, and with it the driver.
    KeepDriverCacheOffTheDisk();
    static char fallbackName[] = "brumalis";
    toolkitArgv[0] = argv != nullptr && argv[0] != nullptr ? argv[0] : fallbackName;
    return toolkitArgc;
}

QString MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}
} // namespace

Application* App() {
    return theApplication;
}

Application::Application(int& /*argc*/, char** argv)
    // Signals are caught before Qt starts, so that one during start-up waits for Run.
    : QApplication(termination_signals::Catch(startup_guard::Begin(ProgramNameOnly(argv))),
                   toolkitArgv) {
    startup_guard::End();
    // The program writes nothing but what the user saves, and every run starts alike.
    KeepDialogMemoryInTheRun();
    theApplication = this;
    terminationSignals_ = new TerminationSignals(this);
    connect(terminationSignals_, &TerminationSignals::Received, this, &Application::CloseOnSignal);
    InstallFontSubstitutes();
    // The program ends when its main window closes, not when the last window does: closing
    // an error box that came before the main window was on screen must not end it.
    setQuitOnLastWindowClosed(false);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Application::BeforeWaiting, Qt::DirectConnection);
    setStyle(CreateProgramStyle());
    // Light whatever the desktop's scheme and whichever style the user chose: the form's
    // fixed colours would not read on a dark one. Every window, boxes and chooser included.
    // A high-contrast scheme is the exception: its colours are what the user needs to read.
    highContrast_ = AsksForHighContrast(palette());
    setPalette(ProgramPalette(palette()));
    // Qt's own texts (the colour chooser, the edits' menus) in the system's
    // language; the program's own texts are German and translate to nothing.
    auto* toolkitTexts = new QTranslator(this);
    if (toolkitTexts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(toolkitTexts);
    // The language a screen reader is told the program speaks, which the accessibility bus
    // answers with the default locale. Set after Qt's texts are chosen, so they stay
    // in the system's language; the program writes its numbers itself, and Qt's
    // dialogs keep the system's way of writing theirs (the colour dialog sets it).
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

Application::~Application() {
    theApplication = nullptr;
}

int Application::Run(QWidget* mainForm) {
    mainForm_ = mainForm;
    terminated_ = false;
    closeRequested_ = false;
    runLevel_ = QThread::currentThread()->loopLevel() + 1;
    // A signal during start-up: the window never shows, so there is nothing to close.
    if (terminationSignals_->Take() != 0) {
        terminated_ = true;
    } else {
        showing_ = true;
        mainForm->show();
        showing_ = false;
        CloseMainFormWhenFree();
    }
    // Showing may already have closed the window, or a handler may have asked to stop.
    const int status = terminated_ ? 0 : exec();
    mainForm_ = nullptr;
    closeRequested_ = false;
    runLevel_ = -1;
    terminated_ = true;
    return status;
}

void Application::Terminate() {
    terminated_ = true;
    // Whoever called this, the loop must not sleep through it.
    exit(0);
}

void Application::CloseOnSignal(int signal) {
    // Outside Run there is no main window whose close would end the program.
    if (mainForm_ == nullptr)
        termination_signals::EndAsUncaught(signal);
    // Innermost first: the loop of each has to return before the one below it can.
    for (QWidget* popup = activePopupWidget(); popup != nullptr;) {
        popup->close();
        QWidget* const next = activePopupWidget();
        popup = next != popup ? next : nullptr;
    }
    for (QWidget* modal = activeModalWidget(); modal != nullptr;) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        QWidget* const next = activeModalWidget();
        modal = next != modal ? next : nullptr;
    }
    // The close this answers has already come.
    if (terminated_)
        return;
    closeRequested_ = true;
    CloseMainFormWhenFree();
    // From inside a dialog's loop: once that has returned. The loop's next wait looks again
    // in case this comes too early.
    if (closeRequested_)
        QMetaObject::invokeMethod(this, &Application::CloseMainFormWhenFree, Qt::QueuedConnection);
}

void Application::CloseMainFormWhenFree() {
    if (!closeRequested_ || showing_ || QThread::currentThread()->loopLevel() != runLevel_ ||
        activeModalWidget() != nullptr || activePopupWidget() != nullptr)
        return;
    closeRequested_ = false;
    mainForm_->close();
}

void Application::BeforeWaiting() {
    if (terminated_ || inIdleTurn_ || QThread::currentThread()->loopLevel() != runLevel_)
        return;
    CloseMainFormWhenFree();
    if (terminated_)
        return;
    inIdleTurn_ = true;
    QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher may be about to wait with events still queued (window-system events are
    // read after this signal): everything pending goes before the turn.
    dispatcher->processEvents(QEventLoop::AllEvents);
    while (!terminated_) {
        if (Idle() || terminated_)
            break;
        // Another turn is wanted at once. When nothing at all came in meanwhile (no event,
        // no due timer, no wake-up, and exit() and every posted event wake the dispatcher),
        // the dispatcher would only come back here: run the turn without going round it.
        if (dispatcher->processEvents(QEventLoop::AllEvents)) {
            // Something was handled, perhaps a request to leave the loop, which only the
            // loop itself can see: keep it from sleeping and let it look.
            dispatcher->wakeUp();
            break;
        }
    }
    inIdleTurn_ = false;
}

bool Application::Idle() {
    bool done = true;
    // A handler may create or destroy components; index rather than iterate.
    for (std::size_t i = 0; i < events_.size(); ++i)
        Guarded([&] { events_[i]->DoIdle(done); });
    return done;
}

void Application::HandleException(std::exception_ptr error) {
    const QString text =
        QString::fromStdString(MessageWithFullStop(MessageOf(error).toStdString()));
    // Also where a terminal shows it, for when the box itself cannot be seen (a platform
    // without windows, a box behind other windows).
    const QByteArray line = "brumalis: " + text.toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    ShowErrorBox(Title(), text);
}

QString Application::Title() const {
    return QString::fromStdString(ApplicationTitle(applicationFilePath().toStdString()));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Every handler reports its own failures where it runs (Guarded), because Qt's
    // delivery code is built without exceptions: unwinding through it skips its clean-up
    // and leaks the event's data. This net only keeps a stray exception from an override
    // that forgot its guard from ending the program.
    try {
        const bool handled = QApplication::notify(receiver, event);
        // Closing the main window ends the application, once the window agreed to close.
        if (event->type() == QEvent::Close && receiver == mainForm_ && event->isAccepted())
            Terminate();
        return handled;
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void Application::AddEvents(ApplicationEvents* events) {
    events_.push_back(events);
}

void Application::RemoveEvents(ApplicationEvents* events) {
    events_.erase(std::remove(events_.begin(), events_.end(), events), events_.end());
}

} // namespace platform
