// The album reader on the bytes of an album file, then what a build writes from what it read:
// every section's pages (site and preview links in turn) and the album index page, into the
// scratch folder, and the album file's text as a save writes it.
#include <filesystem>

#include "album/album_file.h"
#include "fuzz_support.h"
#include "pages/album_index.h"
#include "pages/section_page.h"
#include "theme/theme_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path file = pm::fuzz::Scratch() / "work" / "album.pma";
    static const fs::path pages = [] {
        fs::path folder = pm::fuzz::Scratch() / "work" / "pages";
        fs::create_directories(folder);
        return folder;
    }();
    pm::fuzz::WriteScratchFile(file, pm::fuzz::Bytes(data, size));

    const pm::LoadedAlbum loaded = pm::LoadAlbum(file);
    const pm::Album& album = loaded.album;

    // One bar with a picture and two without, so both forms of bar cell are written.
    pm::Theme theme = pm::DefaultTheme();
    theme.top.graphic = "i1.jpg";
    for (std::size_t n = 0; n < album.sections.size(); ++n) {
        const pm::SectionPageSource source{album.sections[n], theme, album.homeLink};
        pm::GenerateSectionPages(source, pages, n % 2 == 0);
    }
    pm::GenerateIndexThemePreview(album, theme, pages / "index.html");
    (void)pm::AlbumFileText(album);
    return 0;
}
