#pragma once
// The album builder's main window as the window tests drive it: its questions answered from
// a script, what it would open on the desktop recorded, no sound. A test class derives from
// the fixture (after QObject) and opens the window in its init or initTestCase.
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "builder/main_window.h"
#include "platform/sound_player.h"
#include "support_environment.h"

namespace pm::test {

struct MainWindowFixture {
    std::unique_ptr<builder::MainWindow> window;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    SilentSoundPlayer sound;

    // A new main window, at size when one is given, shown and exposed (and active, when
    // asked); the scripted answers and the desktop's record start empty once it shows.
    // False when the window did not show.
    [[nodiscard]] bool OpenMainWindow(QSize size = {}, bool active = false);
    // A new album with one section of pictures added by its button, the section selected.
    void StartAlbumWithSection(const std::string& section, const std::vector<std::string>& pictures);
    // Closes the window, leaving its album without a question, and drops it.
    void CloseMainWindow();
};

}  // namespace pm::test
