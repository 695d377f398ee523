// Brumalis: OpenGL's fixed-function fog, changed live.

#include "main.h"
#include "platform/application.h"

#include <QIcon>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/brumalis.png")));
    TMainForm form;
    MainForm = &form;
    const int status = app.Run(MainForm);
    MainForm = nullptr;
    return status;
}
