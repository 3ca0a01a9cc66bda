#pragma once
// An application folder of a test's own, with an empty "themes" folder, and theme files
// written into it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app_paths.h"
#include "support/temp_folder.h"

namespace pm::test {

class ThemeAppFolder {
public:
    ThemeAppFolder() {
        std::filesystem::create_directory(folder_ / "themes");
        SetAppDir(folder_.path());
    }
    ~ThemeAppFolder() { SetAppDir({}); }
    ThemeAppFolder(const ThemeAppFolder&) = delete;
    ThemeAppFolder& operator=(const ThemeAppFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path Themes() const { return folder_ / "themes"; }
    std::filesystem::path ThemeFile(std::string_view folder) const { return Themes() / folder / "this.theme"; }
    // Writes themes/<folder>/this.theme.
    void AddTheme(std::string_view folder, std::string_view text) const { WriteText(ThemeFile(folder), text); }
    // A theme file holding only a name.
    void AddNamedTheme(std::string_view folder, std::string_view name) const {
        AddTheme(folder, "[Main]\r\nName=" + std::string(name) + "\r\n");
    }

private:
    TempFolder folder_;
};

}  // namespace pm::test
