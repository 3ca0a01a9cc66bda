// Scanning a themes folder of 500 themes, as the album builder does on every change below
// it. The reference is listing the same folder and reading the same files raw, so the
// figure to watch is the ratio to it: the parsing and record building a scan adds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "theme/theme_catalogue.h"

namespace {
namespace fs = std::filesystem;

constexpr int kThemes = 500;

fs::path ThemesFolder() {
    static fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        const fs::path themes = fs::path(pattern) / "themes";
        for (int i = 0; i < kThemes; ++i) {
            const fs::path folder = themes / ("Theme" + std::to_string(1000 + i));
            fs::create_directories(folder);
            std::string text = "[Main]\r\nName=Theme number " + std::to_string(i) + "\r\nLocation=x\r\nAuthor=me\r\n";
            for (const char* area : {"Top", "Middle", "Bottom"})
                text += std::string("\r\n[") + area +
                        "]\r\nColour=AAAAAA\r\nFontColour=000066\r\nFontSize=12\r\nHoverColour=FFFFFF\r\n"
                        "Graphic=i1.jpg\r\n";
            pm::WriteFileAtomic(folder / "this.theme", text);
        }
        return themes;
    }();
    return dir;
}

void ScanThemes500(benchmark::State& state) {
    const fs::path themes = ThemesFolder();
    for (auto _ : state) {
        auto catalogue = pm::ScanThemes(themes);
        if (catalogue.size() != kThemes) state.SkipWithError("not every theme was found");
        benchmark::DoNotOptimize(catalogue);
    }
}

// The floor: the same listing and the same files read without parsing.
void RawListAndRead500(benchmark::State& state) {
    const fs::path themes = ThemesFolder();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const fs::path& entry : pm::ListFolder(themes))
            if (auto text = pm::ReadFileBytes(entry / "this.theme")) bytes += text->size();
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(ScanThemes500)->Unit(benchmark::kMillisecond);
BENCHMARK(RawListAndRead500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
