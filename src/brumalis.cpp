// SPDX-License-Identifier: GPL-3.0-or-later
// Brumalis: OpenGL's fixed-function fog, changed live.

#include "platform/application/application.h"
#include "program.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>

namespace {

// The icon is a PNG, which Qt reads itself. Told so, it reads it at once; left to
// find out, it would first load every image-format plug-in to ask whether it knows the file,
// about a millisecond before the first frame.
QIcon ProgramIcon() {
    QImageReader reader(QStringLiteral(":/brumalis.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

} // namespace

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setWindowIcon(ProgramIcon());
    return RunProgram(app);
}
