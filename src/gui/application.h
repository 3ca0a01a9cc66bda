#pragma once
// The application object of both window programs, and of their window tests, so that the
// tests run the windows as the programs do.
//
// Making it first does what must happen before any QApplication exists (PrepareStartup,
// the private link schemes of the embedded browser), then registers the windows'
// pictures and what screen readers need from the windows Qt builds
// (window_accessibility.h). Every exception that leaves an event handler is caught in notify() and shown
// by the general error handler (error_handler.h); the window stays usable.
//
//   int main(int argc, char** argv) {
//       pm::gui::Application app(argc, argv);
//       ...
//       return pm::gui::Application::exec();
//   }
#include <QApplication>

namespace pm::gui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace pm::gui
