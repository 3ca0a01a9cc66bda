// Loading and saving a 10,000-picture album: 5 sections of 2,000 pictures, paths of
// about 60 characters. The reference is reading and writing the same bytes raw, so the
// figure to watch is the ratio to it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "album/album_file.h"
#include "platform/file_io.h"

namespace {
namespace fs = std::filesystem;

// A scratch folder for the run, removed at exit.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

fs::path BenchFolder() {
    static ScratchFolder folder;
    return folder.path;
}

pm::Album BigAlbum() {
    pm::Album album;
    album.title = "Ten thousand pictures";
    album.ftpPassword = "secret";
    for (int s = 0; s < 5; ++s) {
        pm::Section section;
        section.name = "Section" + std::to_string(s);
        section.description = "Pictures of day " + std::to_string(s) + "\nwith a second line";
        for (int p = 0; p < 2000; ++p)
            section.pictures.push_back("/home/someone/Pictures/Holidays 2005/Day " + std::to_string(s) + "/IMG_" +
                                       std::to_string(10000 + p) + ".jpg");
        album.sections.push_back(std::move(section));
    }
    return album;
}

void SaveAlbum10k(benchmark::State& state) {
    pm::Album album = BigAlbum();
    fs::path file = BenchFolder() / "big.pma";
    for (auto _ : state) pm::SaveAlbum(album, file);
}

void LoadAlbum10k(benchmark::State& state) {
    pm::Album album = BigAlbum();
    fs::path file = BenchFolder() / "big.pma";
    pm::SaveAlbum(album, file);
    for (auto _ : state) {
        pm::LoadedAlbum loaded = pm::LoadAlbum(file);
        benchmark::DoNotOptimize(loaded);
    }
}

// The floor: the same bytes read and written without parsing or formatting.
void RawReadWrite(benchmark::State& state) {
    pm::Album album = BigAlbum();
    fs::path file = BenchFolder() / "big.pma";
    pm::SaveAlbum(album, file);
    std::string bytes = *pm::ReadFileBytes(file);
    fs::path copy = BenchFolder() / "raw.pma";
    for (auto _ : state) {
        auto read = pm::ReadFileBytes(file);
        benchmark::DoNotOptimize(read);
        pm::WriteFileAtomic(copy, bytes);
    }
}

BENCHMARK(SaveAlbum10k)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAlbum10k)->Unit(benchmark::kMillisecond);
BENCHMARK(RawReadWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
