// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application object: Qt's own event loop with idle turns, and the error box for any
// exception that escapes a handler.

#include <QApplication>
#include <exception>
#include <vector>

namespace platform {

class ApplicationEvents;
class TerminationSignals;

class Application : public QApplication {
    Q_OBJECT

public:
    // Only argv[0] is read: the program takes no arguments, and Qt gets none.
    Application(int& argc, char** argv);
    ~Application() override;

    // Shows the main window and runs the event loop (exec) until the application is told to
    // terminate, which closing the main window does. Every pending event is processed, then
    // one idle turn; an idle turn that leaves Done true lets the loop sleep until the next
    // event. A modal dialog's loop runs no idle turns.
    // SIGTERM, SIGINT and SIGHUP close the main window as its close box does, after closing
    // any modal dialog over it; one that came before Run ends it before the window shows.
    int Run(QWidget* mainForm);
    // Ends the loop that Run started; quit() does the same by closing the main window.
    void Terminate();

    // One idle turn: every idle handler is called with Done preset to true. Returns Done.
    bool Idle();

    // The box every escaped exception ends in; the loop carries on afterwards.
    void HandleException(std::exception_ptr error);
    // The error box caption: the executable's name, as the platform names applications.
    QString Title() const;

    bool notify(QObject* receiver, QEvent* event) override;

    // Whether the desktop asked for a high-contrast scheme at start, which the program then
    // wears instead of the classic palette.
    bool HighContrast() const { return highContrast_; }

private:
    friend class ApplicationEvents;
    void AddEvents(ApplicationEvents* events);
    void RemoveEvents(ApplicationEvents* events);
    // Called each time the event dispatcher is about to wait for events.
    void BeforeWaiting();
    void CloseOnSignal(int signal);
    // Closes the main window if a signal asked for it and Run's own loop is free to: no
    // modal dialog or menu over it, and not in the middle of showing it.
    void CloseMainFormWhenFree();

    std::vector<ApplicationEvents*> events_;
    QWidget* mainForm_ = nullptr;
    bool terminated_ = true;
    // The loop level of Run's exec; nested loops (modal dialogs) have a higher one.
    int runLevel_ = -1;
    bool inIdleTurn_ = false;
    TerminationSignals* terminationSignals_ = nullptr;
    bool showing_ = false;
    bool closeRequested_ = false;
    bool highContrast_ = false;
};

// The running application, or null before it exists.
Application* App();

// Runs `handler`, reporting in the error box whatever it throws. Every event handler's body
// runs inside one, so that no exception unwinds through Qt's event delivery.
template <class Handler> void Guarded(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        if (Application* app = App())
            app->HandleException(std::current_exception());
    }
}

} // namespace platform
