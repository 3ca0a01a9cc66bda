#pragma once
// The general error handler of both window programs: an error that escapes a command
// is shown with its text (what()) in a message box, and the window stays usable. Only the
// programs' own errors (pm::Error) are shown in their words; anything else is shown as
// "Internal error", with its details on standard error.
//
// The application object (application.h) catches every exception that leaves an event
// handler (a button click, a menu command, a timer) and shows it by ShowError. Code that
// wants the message at a particular place can wrap a call:
//
//   pm::gui::RunGuarded(this, [&] { DoSomething(); });   // true when it finished
#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace pm::gui {

// Shows the error's text in a modal message box over parent (or the active window).
void ShowError(QWidget* parent, const std::exception& error);
// The same for the exception being handled (call it in a catch block).
void ShowCurrentError(QWidget* parent);
void ShowErrorText(QWidget* parent, const QString& text);

// Runs work; an exception it throws is shown by ShowError. False when it threw.
bool RunGuarded(QWidget* parent, const std::function<void()>& work);

}  // namespace pm::gui
