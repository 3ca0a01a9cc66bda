#pragma once
// What screen readers find in windows that Qt builds for the programs. Installed once by
// the application object:
// - a window made from a plain QWidget (the help window, the progress window, the splash)
//   is a window named by its caption, not an unnamed part of nothing ("filler");
// - Qt's own file dialog ties its "Look in:" and "Files of type:" labels to their lists,
//   which it leaves unlabelled, so each list is heard by its label.
namespace pm::gui {

void ExposeWindowsToScreenReaders();

}  // namespace pm::gui
