#pragma once
// Preparation that must happen before the QApplication of a window program is made.
//
// PrepareStartup(): the web engine refuses to start as root unless its sandbox is
// switched off, so QTWEBENGINE_DISABLE_SANDBOX=1 is set then, and only then (ordinary
// users keep the sandbox). It also adopts the user's locale for dates and times, and
// keeps the web engine's start-up information off the terminal.
namespace pm::gui {

void PrepareStartup();

}  // namespace pm::gui
