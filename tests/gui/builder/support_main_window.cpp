/*
 * Opens the main window with the fixture's own dialogs, desktop and sound in place of the real
 * ones, and closes it again; the window is given their addresses, so it has to be closed before
 * the fixture goes.
 */
#include "support_main_window.h"

#include <QTest>

#include "support_album.h"

namespace pm::test {

bool MainWindowFixture::OpenMainWindow(QSize size, bool active) {
    window = std::make_unique<builder::MainWindow>();
    window->SetDialogs(&dialogs);
    window->SetDesktopOpener(&desktop);
    window->SetSoundPlayer(&sound);
    if (size.isValid()) window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) return false;
    if (active) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) return false;
    }
    // This also wipes answers scripted before the call, so a test fills dialogs after opening.
    dialogs = {};
    desktop.opened.clear();
    desktop.started.clear();
    return true;
}

void MainWindowFixture::StartAlbumWithSection(const std::string& section, const std::vector<std::string>& pictures) {
    test::StartAlbumWithSection(*window, dialogs, section, pictures);
}

void MainWindowFixture::CloseMainWindow() {
    if (!window) return;
    if (window->Editor().HasAlbum()) window->Editor().EditedAlbum().modified = false;
    window->close();
    window.reset();
}

}  // namespace pm::test
