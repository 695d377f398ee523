/*
 * Runs the program's main loop by hand: each pass handles pending events, then gives the
 * registered components an idle turn, and sleeps only when that turn reports nothing left to do.
 * An accepted close of the main window, seen in notify, sets the flag that ends the loop.
 * Exceptions that reach notify end up as text in an error box.
 */
#include "platform/application.h"

#include "platform/application_events.h"
#include "platform/error_box.h"
#include "platform/error_text.h"
#include "platform/fonts.h"
#include "platform/startup_guard.h"

#include <QAbstractEventDispatcher>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
Application* theApplication = nullptr;

// Rethrowing gives the stored exception its type back; one not derived from std::exception carries
// no text to read, so it gets a fixed one.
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

// Begin runs as an argument of the base constructor, so before Qt starts; End follows once Qt is
// up.
Application::Application(int& argc, char** argv) : QApplication(startup_guard::Begin(argc), argv) {
    startup_guard::End();
    theApplication = this;
    InstallFontSubstitutes();
}

Application::~Application() {
    theApplication = nullptr;
}

int Application::Run(QWidget* mainForm) {
    mainForm_ = mainForm;
    // Cleared before show, so a Terminate called while the window is being shown still keeps the
    // loop from starting.
    terminated_ = false;
    mainForm->show();
    while (!terminated_) {
        processEvents(QEventLoop::AllEvents);
        if (terminated_)
            break;
        if (Idle() && !terminated_)
            processEvents(QEventLoop::WaitForMoreEvents);
    }
    return 0;
}

void Application::Terminate() {
    terminated_ = true;
    // Whoever called this, the loop must not sleep through it.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

bool Application::Idle() {
    // Starts true, so with no components registered the loop sleeps until the next event.
    bool done = true;
    // A handler may create or destroy components; index rather than iterate.
    for (std::size_t i = 0; i < events_.size(); ++i)
        Guarded([&] { events_[i]->DoIdle(done); });
    return done;
}

void Application::HandleException(std::exception_ptr error) {
    const std::string text = MessageWithFullStop(MessageOf(error).toStdString());
    ShowErrorBox(Title(), QString::fromStdString(text));
}

QString Application::Title() const {
    return QString::fromStdString(ApplicationTitle(applicationFilePath().toStdString()));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Handlers report their own failures; this only keeps a stray exception from ending
    // the program.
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
    // A pointer that was never added leaves the list as it is; one added twice goes entirely.
    events_.erase(std::remove(events_.begin(), events_.end(), events), events_.end());
}

} // namespace platform
