/*
 * Sets up the process around QApplication: startup work and private schemes come before its
 * constructor, window pictures and accessibility after it, and event handling is guarded
 * throughout.
 */
#include "application.h"

#include "browser_view.h"
#include "error_handler.h"
#include "startup.h"
#include "window_accessibility.h"
#include "window_pictures.h"

namespace pm::gui {

namespace {

// Runs in the constructor's initialiser, before QApplication's own constructor.
int& PrepareBeforeTheApplication(int& argc) {
    PrepareStartup();
    RegisterPrivateSchemes();
    return argc;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(PrepareBeforeTheApplication(argc), argv) {
    RegisterWindowPictures();
    ExposeWindowsToScreenReaders();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Qt does not support exceptions passing through its event loop, so they end here and the
        // program keeps running.
        ShowCurrentError(nullptr);
    }
    return false;
}

}  // namespace pm::gui
