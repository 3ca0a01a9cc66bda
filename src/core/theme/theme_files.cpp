#include "theme/theme_files.h"

#include <optional>
#include <string>
#include <system_error>

#include "platform/app_paths.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/link_bounds.h"
#include "platform/text_codec.h"
#include "platform/text_format.h"

namespace pm {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kColourCapacity = 6;
constexpr std::size_t kFontSizeCapacity = 2;

// A path written on Windows ("D:\Photo\i1.jpg", "\\server\share\i1.jpg") is absolute
// there although this platform's rules call it relative; it is kept as it stands.
bool IsWindowsAbsolute(const std::string& path) {
    if (path.size() >= 2 && path[1] == ':' &&
        ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')))
        return true;
    return !path.empty() && path[0] == '\\';
}

// The picture's name after its last separator, either system's.
std::string LastPathComponent(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FullGraphicPath(const std::string& graphic, const fs::path& themeFolder) {
    if (graphic.empty()) return graphic;
    std::string full = graphic;
    if (!IsWindowsAbsolute(graphic) && !fs::path(graphic).is_absolute()) full = (themeFolder / graphic).string();
    std::error_code error;
    if (fs::exists(full, error)) return full;
    // A theme saved on another machine names its pictures where they were there; the
    // theme editor keeps them inside the theme's folder, so look for the name there.
    const std::string name = LastPathComponent(graphic);
    if (!name.empty() && name != "." && name != ".." && fs::exists(themeFolder / name, error))
        return (themeFolder / name).string();
    return full;
}

ThemeItem ReadArea(const IniFile& ini, std::string_view block, const fs::path& themeFolder) {
    const ThemeItem defaults;
    ThemeItem area;
    area.colour = Utf8Prefix(ini.ReadString(block, "Colour", defaults.colour), kColourCapacity);
    area.fontColour = Utf8Prefix(ini.ReadString(block, "FontColour", defaults.fontColour), kColourCapacity);
    area.fontSize = Utf8Prefix(ini.ReadString(block, "FontSize", defaults.fontSize), kFontSizeCapacity);
    area.hoverColour = Utf8Prefix(ini.ReadString(block, "HoverColour", defaults.hoverColour), kColourCapacity);
    area.graphic = FullGraphicPath(ini.ReadString(block, "Graphic", ""), themeFolder);
    return area;
}

// A value on one line: a line break inside it would start a line of its own in the file
// and could pose as another key.
std::string OneLine(std::string_view value) {
    std::string line(value);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

fs::path AreaPicturePath(const fs::path& themeFolder, int n) { return themeFolder / ("i" + IntText(n) + ".jpg"); }

void MakeThemeFolder(const fs::path& folder) {
    if (FolderExists(folder)) return;
    const fs::path themes = folder.parent_path();
    if (!FolderExists(themes))
        throw Error("The theme cannot be saved: the themes folder \"" + themes.string() + "\" does not exist.");
    std::error_code error;
    if (!fs::create_directory(folder, error) && !FolderExists(folder))
        throw Error("The theme folder \"" + folder.string() + "\" cannot be created: " +
                    (error ? error.message() : std::string("a file of that name is in the way")) + ".");
}

}  // namespace

fs::path ThemesFolder() { return AppDir() / "themes"; }

Theme DefaultTheme() { return Theme{}; }

Theme ReadTheme(const std::string& folderName, const fs::path& themeFile) {
    const IniFile ini = IniFile::Load(themeFile);
    const fs::path themeFolder = themeFile.parent_path();
    Theme theme;
    theme.name = ini.ReadString("Main", "Name", theme.name);
    theme.folder = folderName;
    theme.factory = ini.ReadInteger("Main", "Factory", 0);
    for (int n = 1; n <= 3; ++n)
        theme.Area(n) = ReadArea(ini, kThemeAreaNames[static_cast<std::size_t>(n - 1)], themeFolder);
    return theme;
}

std::string ThemeFolderNameProblem(std::string_view name) {
    if (name.empty()) return "Please give the theme a simple name: it becomes the name of its folder.";
    if (name == "." || name == "..") return "\"" + std::string(name) + "\" cannot be the name of a theme folder.";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "The simple name of a theme cannot hold control characters.";
        if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return std::string(
                       "The simple name of a theme is the name of its folder and cannot hold the "
                       "character ") +
                   c + ".";
    }
    return {};
}

bool IsValidThemeFolderName(std::string_view name) { return ThemeFolderNameProblem(name).empty(); }

bool IsExistingThemeFolder(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    const fs::path entry(name);
    if (entry.has_root_path() || entry != entry.filename()) return false;
    return FolderExists(ThemesFolder() / entry);
}

void WriteTheme(const Theme& theme) {
    if (const std::string problem = ThemeFolderNameProblem(theme.folder);
        !problem.empty() && !IsExistingThemeFolder(theme.folder))
        throw Error(problem);
    const fs::path folder = ThemesFolder() / theme.folder;
    MakeThemeFolder(folder);

    const fs::path themeFile = folder / kThemeFileName;
    // A theme file that is a link out of the folder is another file, not this theme's:
    // it is neither read nor written, and the theme gets a file of its own.
    const bool themeFileLeadsOut = LinkLeadsOutOf(themeFile, folder);
    IniFile ini = themeFileLeadsOut ? IniFile() : IniFile::Load(themeFile);
    ini.WriteString("Main", "Name", OneLine(theme.name));
    ini.WriteString("Main", "Location", OneLine(theme.folder));
    ini.WriteString("Main", "Author", OneLine(theme.author));

    // Every source picture is read before any copy is written: an area may name a picture
    // that another area's copy is about to replace (Middle showing the saved Top's i1.jpg).
    std::optional<std::string> pictures[3];
    for (int n = 1; n <= 3; ++n) {
        const std::string& source = theme.Area(n).graphic;
        if (FileExists(source) && !SameFile(source, AreaPicturePath(folder, n)))
            pictures[n - 1] = ReadFileBytes(source);
    }

    for (int n = 1; n <= 3; ++n) {
        const ThemeItem& area = theme.Area(n);
        const std::string_view block = kThemeAreaNames[static_cast<std::size_t>(n - 1)];
        ini.WriteString(block, "Colour", OneLine(area.colour));
        ini.WriteString(block, "FontColour", OneLine(area.fontColour));
        ini.WriteString(block, "FontSize", OneLine(area.fontSize));
        ini.WriteString(block, "HoverColour", OneLine(area.hoverColour));
        if (area.graphic.empty()) {
            ini.WriteString(block, "Graphic", "");
            continue;
        }
        const fs::path copy = AreaPicturePath(folder, n);
        ini.WriteString(block, "Graphic", copy.string());
        if (const auto& bytes = pictures[n - 1]) {
            try {
                DropLinkOutOf(copy, folder);
                WriteFileAtomic(copy, *bytes);
            } catch (const Error&) {
                // A picture that cannot be copied leaves the area with the copy it had;
                // the theme's colours and sizes are saved all the same.
            }
        }
    }
    if (themeFileLeadsOut) DropLinkOutOf(themeFile, folder);
    ini.Save(themeFile);
}

}  // namespace pm
