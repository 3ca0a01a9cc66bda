#pragma once
// The album a command names, opened as the window opens it: loaded, its first section
// shown (values out of range brought to their bounds, the theme the list shows, the size
// of its pictures), and committed before anything reads or saves it.
#include <filesystem>
#include <string>

#include "builder_logic/album_editing.h"
#include "cli/terminal_editing_host.h"
#include "platform/clock.h"

namespace pm::cli {

class CommandAlbum {
public:
    // Loads the album file with the themes of the application folder; a file that does
    // not exist is an error (the album reader itself would quietly give an empty album).
    // Missing pictures and what the reader found damaged are told on standard error.
    explicit CommandAlbum(const std::string& path);

    Album& EditedAlbum() { return editor_.EditedAlbum(); }
    AlbumEditor& Editor() { return editor_; }
    const AlbumEditor& Editor() const { return editor_; }
    const ThemeCatalogue& Themes() const { return editor_.Themes(); }
    // Commits the shown section and writes the album to path, as Save As does.
    void SaveAs(const std::filesystem::path& path);

private:
    TerminalEditingHost host_;
    AlbumEditor editor_;
};

}  // namespace pm::cli
