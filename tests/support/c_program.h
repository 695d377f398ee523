// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A C program made from text the program copies (the fog as commands, the frame as a program),
// compiled and run as a learner would.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// For what is not ours, the compiler and the learner's program: whatever a sanitizer run
// preloads into our programs stays out of them.
QProcessEnvironment EnvironmentWithoutPreloads();

// Writes `source` into `folder` as NAME.c and compiles it with `compiler` as
// `flags... NAME.c -o NAME libraries...`. Returns the program's path, or an empty string and
// what went wrong (the compiler's complaint, say) in `error`.
QString BuildCProgram(const QString& compiler, const QString& folder, const QString& name,
                      const QString& source, const QStringList& flags, const QStringList& libraries,
                      QString& error);
