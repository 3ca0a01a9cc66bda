// Writing the pages of a 2,000-picture section at 30 a page (67 pages) in preview form,
// and the album index of 20 sections. The reference writes the same bytes into the same
// files raw, so the figure to watch is the ratio to it: what building the lines costs
// beyond the writing itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pages/album_index.h"
#include "pages/section_page.h"
#include "platform/file_io.h"

namespace {
namespace fs = std::filesystem;

// A scratch folder for the run, removed with everything in it at exit.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "pelmora-bench-pages-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& BenchFolder() {
    static ScratchFolder folder;
    return folder.path;
}

pm::Theme Theme() {
    pm::Theme theme;
    theme.top.graphic = "/usr/share/pelmora/themes/Sky/i1.jpg";
    theme.middle.graphic = "/usr/share/pelmora/themes/Sky/i2.jpg";
    return theme;
}

pm::Section BigSection() {
    pm::Section section;
    section.name = "Holidays";
    section.caption =
        "Holidays in Fran\xC3\xA7"
        "e, summer 2005";
    section.showPageHeader = true;
    section.showPageFooter = true;
    section.metaTags = {"<meta name=\"keywords\" content=\"sea, sand, sun\">"};
    for (int p = 0; p < 2000; ++p)
        section.pictures.push_back("/home/someone/Pictures/Holidays 2005/Day " + std::to_string(p / 100) + "/IMG_" +
                                   std::to_string(10000 + p) + ".jpg");
    return section;
}

pm::Album BigAlbum() {
    pm::Album album;
    album.title = "A year of pictures";
    album.homeLink = "http://example.org/";
    for (int s = 0; s < 20; ++s) {
        pm::Section section;
        section.name = "Section" + std::to_string(s);
        section.description = "Pictures of week " + std::to_string(s) + "\nwith a second line, caf\xC3\xA9 and all";
        album.sections.push_back(std::move(section));
    }
    return album;
}

// The files a run writes and their bytes, for the reference.
std::vector<std::pair<fs::path, std::string>> Contents(const std::vector<fs::path>& files) {
    std::vector<std::pair<fs::path, std::string>> contents;
    for (const auto& f : files) contents.emplace_back(f, *pm::ReadFileBytes(f));
    return contents;
}

void SectionPages2000(benchmark::State& state) {
    const pm::Section section = BigSection();
    const pm::Theme theme = Theme();
    const fs::path folder = BenchFolder() / "section";
    fs::create_directories(folder);
    for (auto _ : state) {
        auto files = pm::GenerateSectionPages({section, theme, "http://example.org/"}, folder, false);
        benchmark::DoNotOptimize(files);
    }
}

void AlbumIndexPage20(benchmark::State& state) {
    const pm::Album album = BigAlbum();
    const pm::Theme theme = Theme();
    const fs::path file = BenchFolder() / "index.html";
    for (auto _ : state) pm::GenerateIndexThemePreview(album, theme, file);
}

// The floor: the same page files written from bytes made beforehand.
void RawSectionPageWrites(benchmark::State& state) {
    const pm::Section section = BigSection();
    const pm::Theme theme = Theme();
    const fs::path folder = BenchFolder() / "raw";
    fs::create_directories(folder);
    const auto contents = Contents(pm::GenerateSectionPages({section, theme, "http://example.org/"}, folder, false));
    for (auto _ : state) {
        for (const auto& [file, bytes] : contents) pm::WriteFileAtomic(file, bytes);
    }
}

void RawIndexPageWrite(benchmark::State& state) {
    const fs::path file = BenchFolder() / "raw-index.html";
    pm::GenerateIndexThemePreview(BigAlbum(), Theme(), file);
    const std::string bytes = *pm::ReadFileBytes(file);
    for (auto _ : state) pm::WriteFileAtomic(file, bytes);
}

BENCHMARK(SectionPages2000)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSectionPageWrites)->Unit(benchmark::kMillisecond);
BENCHMARK(AlbumIndexPage20)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawIndexPageWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
