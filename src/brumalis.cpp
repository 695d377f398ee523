// Brumalis: OpenGL's fixed-function fog, changed live.

#include "platform/application.h"
#include "program.h"

#include <QIcon>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/brumalis.png")));
    return RunProgram(app);
}
