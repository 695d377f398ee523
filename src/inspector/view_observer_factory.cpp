// SPDX-License-Identifier: GPL-3.0-or-later
// The view's watcher, as the main window asks for it: the fog inspector.

#include "inspector/inspector.h"
#include "inspector/twin_engine.h"
#include "view/view_observer.h"

namespace view {

std::unique_ptr<ViewObserver> MakeViewObserver(QWidget* window, QWidget* panel,
                                               ViewCommands& commands) {
    return std::make_unique<inspector::Inspector>(window, panel, commands);
}

int EndOfWatching(int status) {
    return inspector::EndOfProcess(status);
}

} // namespace view
