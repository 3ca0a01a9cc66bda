// The theme reader on the bytes of a theme file, then the two preview pages and an album
// index page in that theme.
#include <filesystem>

#include "fuzz_support.h"
#include "pages/album_index.h"
#include "platform/text_codec.h"
#include "theme/theme_files.h"
#include "theme/theme_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path file = [] {
        const fs::path folder = pm::ThemesFolder() / "Fuzzed";
        fs::create_directories(folder);
        return folder / pm::kThemeFileName;
    }();
    pm::fuzz::WriteScratchFile(file, pm::fuzz::Bytes(data, size));

    const pm::Theme theme = pm::ReadTheme("Fuzzed", file);
    PM_FUZZ_CHECK_EQ(theme.folder, std::string("Fuzzed"));
    for (int n = 1; n <= 3; ++n) {
        const pm::ThemeItem& area = theme.Area(n);
        PM_FUZZ_CHECK(pm::Utf8Length(area.colour) <= 6 && pm::Utf8Length(area.fontColour) <= 6);
        PM_FUZZ_CHECK(pm::Utf8Length(area.hoverColour) <= 6 && pm::Utf8Length(area.fontSize) <= 2);
    }
    pm::WriteThemePreview(theme);
    pm::WriteIndexThemePreview(theme);

    pm::Album album;
    album.sections.resize(1);
    (void)pm::AlbumIndexLines(album, theme);
    return 0;
}
