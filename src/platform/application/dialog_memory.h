// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Keeps what Qt's dialogs learn in memory for the run. Left alone they keep it on the
// disk: Qt's chooser and file dialog in a settings file of Qt's own
// ("QtProject.conf" in the user's configuration folder, which they make if it is missing): the
// custom colours, read when the first chooser is made and written when one goes, and the file
// dialog's folders and look; a desktop's own dialogs (GTK's through its platform theme) in its
// settings store and its list of recent files. So every dialog is Qt's own, and its
// settings file points where none can be found or made: no run reads what an earlier one left,
// and none writes a file or a folder. Called before the first dialog is made.
void KeepDialogMemoryInTheRun();

} // namespace platform
