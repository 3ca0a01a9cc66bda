// A 40-picture section's thumbnails made one by one against the thread pool. Run it on
// two processors (taskset -c 0,1) and compare the pool's wall time with one by one's:
// the ratio is the figure to watch, since both are measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "images/jpeg_writer.h"
#include "images/thumbnail_pool.h"
#include "platform/file_io.h"

namespace {
namespace fs = std::filesystem;

constexpr int kPictures = 40;
constexpr int kWidth = 2048;  // 3 megapixels, a small camera's photo
constexpr int kHeight = 1536;

fs::path BenchFolder() {
    static fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    return dir;
}

// A photo-like picture: smooth light across the frame, some edges, and sensor noise.
std::string Photo(unsigned seed) {
    pm::JpegWriter writer(kWidth, kHeight, "bench photo");
    std::vector<std::uint8_t> row(static_cast<std::size_t>(kWidth) * 3);
    unsigned state = seed;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> 28) - 8;
            const int sky = y < kHeight / 3 + (x / 40) % 50 ? 90 : 0;
            const auto at = static_cast<std::size_t>(x) * 3;
            row[at] = static_cast<std::uint8_t>(std::clamp(60 + x * 120 / kWidth + noise, 0, 255));
            row[at + 1] = static_cast<std::uint8_t>(std::clamp(80 + sky + y * 60 / kHeight + noise, 0, 255));
            row[at + 2] = static_cast<std::uint8_t>(std::clamp(40 + sky * 2 + ((x ^ y) & 15) + noise, 0, 255));
        }
        writer.WriteRow(row.data());
    }
    return writer.Finish();
}

const std::vector<pm::ThumbnailRequest>& Section() {
    static const std::vector<pm::ThumbnailRequest> requests = [] {
        std::vector<pm::ThumbnailRequest> r;
        fs::create_directories(BenchFolder() / "out");
        for (int i = 0; i < kPictures; ++i) {
            const fs::path source = BenchFolder() / ("IMG_" + std::to_string(1000 + i) + ".jpg");
            pm::WriteFileAtomic(source, Photo(static_cast<unsigned>(i) + 1));
            r.push_back({source, BenchFolder() / "out" / (std::to_string(i) + "-t.jpg")});
        }
        return r;
    }();
    return requests;
}

void SectionThumbnails(benchmark::State& state) {
    const auto& requests = Section();
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::size_t finished = 0;
        pm::GenerateThumbnails(
            200, requests, [&](std::size_t) { ++finished; }, threads);
        benchmark::DoNotOptimize(finished);
    }
}

// 1 thread is one-by-one making on the calling thread, the reference.
BENCHMARK(SectionThumbnails)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
