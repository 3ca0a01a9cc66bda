// pelmora: the album builder.
#include <QString>
#include <QTimer>
#include <cstdio>
#include <string>

#include "builder_logic/start_arguments.h"
#include "gui/application.h"
#include "main_window.h"
#include "platform/app_paths.h"
#include "splash_window.h"

int main(int argc, char** argv) {
    pm::gui::Application app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const int appDirAt = static_cast<int>(args.indexOf("--app-dir"));
    if (appDirAt >= 0) {
        if (appDirAt + 1 >= args.size()) {
            std::fputs("--app-dir needs a folder\n", stderr);
            return 2;
        }
        // The folder is set before MainWindow is constructed, because its constructor reads
        // AppDir() for the themes folder. The option then goes together with its value: "--app-dir
        // /x a" leaves just "a" to be read as a start argument.
        pm::SetAppDir(args[appDirAt + 1].toStdString());
        args.remove(appDirAt, 2);
    }
    std::vector<std::string> files;
    for (const QString& arg : args) files.push_back(arg.toStdString());
    const pm::StartRequest request = pm::ReadStartArguments(files);

    auto* splash = new pm::builder::SplashWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    // The event loop starts only in app.exec(), so the splash is painted by hand here; otherwise
    // it could stay blank while the window's constructor keeps this thread busy.
    splash->repaint();
    QCoreApplication::processEvents();

    pm::builder::MainWindow window;
    splash->WaitUntilClosed();
    window.show();
    // After the splash, as a click on the album's link on the welcome page would.
    QTimer::singleShot(0, &window, [&window, &request] { window.OpenAtStart(request); });
    return app.exec();
}
