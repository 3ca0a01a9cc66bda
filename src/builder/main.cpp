// pelmora: the album builder.
#include <QString>
#include <cstdio>
#include <string>

#include "gui/application.h"
#include "main_window.h"
#include "platform/app_paths.h"
#include "splash_window.h"

int main(int argc, char** argv) {
    pm::gui::Application app(argc, argv);
    const QStringList args = app.arguments();
    const int appDirAt = static_cast<int>(args.indexOf("--app-dir"));
    if (appDirAt >= 0) {
        if (appDirAt + 1 >= args.size()) {
            std::fputs("--app-dir needs a folder\n", stderr);
            return 2;
        }
        pm::SetAppDir(args[appDirAt + 1].toStdString());
    }

    auto* splash = new pm::builder::SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->repaint();
    QCoreApplication::processEvents();

    pm::builder::MainWindow window;
    splash->WaitUntilClosed();
    window.show();
    return app.exec();
}
