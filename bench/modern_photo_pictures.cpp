// Where the time of one 12-megapixel photo's pictures goes, in process: what a Classic
// build makes of it (the 200-pixel thumbnail) against what a Modern build makes (that
// thumbnail, its 400-pixel double and the screen copies of 1280 and 2000 pixels, all from
// shared decodes), and each part alone: the thumbnail's sampled decode, libjpeg's reduced
// decodes, the means of the screen copies and the encoding of the copies; and an upload's
// reduced copy with the thumbnail.
// PELMORA_BENCH_PHOTO names a photo of 4000 x 3000 to time (one of bench_photos.sh, say);
// without, a made one with noise, which costs more to decode than a camera's.
// Usage: bench_modern_photo_pictures [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_photo.h"
#include "images/display_copy.h"
#include "images/jpeg_reader.h"
#include "images/jpeg_writer.h"
#include "images/thumbnail.h"
#include "platform/file_io.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const fs::path& Folder() { return bench::ScratchFolder(); }

const fs::path& Photo() {
    static const fs::path path = [] {
        if (const char* given = std::getenv("PELMORA_BENCH_PHOTO")) return fs::path(given);
        const fs::path file = Folder() / "photo.jpg";
        bench::WriteBenchPhoto(file, kWidth, kHeight, 4);
        return file;
    }();
    return path;
}

fs::path Dest(const char* name) { return Folder() / name; }

void ClassicPhoto(benchmark::State& state) {
    for (auto _ : state) pm::ScalePicture(Photo(), Dest("0-t.jpg"), 200);
}

// As the build's pool makes them: the sampled thumbnail, then the smooth copies.
void ModernPhoto(benchmark::State& state) {
    for (auto _ : state) {
        pm::ScalePicture(Photo(), Dest("0-t.jpg"), 200);
        pm::WriteDisplayCopies(Photo(),
                               {{Dest("0-t2.jpg"), 400, 1280}, {Dest("d0.jpg"), 1280}, {Dest("d0-2x.jpg"), 2000}});
    }
}

// The thumbnail and an index picture of the same photo from one sampled decode.
void ThumbnailAndIndexPicture(benchmark::State& state) {
    for (auto _ : state) pm::ScalePictures(Photo(), {{Dest("0-t.jpg"), 200}, {Dest("idx1.jpg"), 150}});
}

// An upload's reduced copy ("Resize uploaded images", 800 pixels across), alone and with
// the thumbnail from the same decode.
void ReducedCopy(benchmark::State& state) {
    for (auto _ : state) pm::ScalePicture(Photo(), Dest("p0.jpg"), 800);
}

void ThumbnailAndReducedCopy(benchmark::State& state) {
    for (auto _ : state) pm::ScalePictures(Photo(), {{Dest("0-t.jpg"), 200}, {Dest("p0.jpg"), 800}});
}

void DoubleThumbnail(benchmark::State& state) {
    for (auto _ : state) pm::WriteDisplayCopy(Photo(), Dest("0-t2.jpg"), 400);
}

void ScreenCopies(benchmark::State& state) {
    for (auto _ : state) pm::WriteDisplayCopies(Photo(), {{Dest("d0.jpg"), 1280}, {Dest("d0-2x.jpg"), 2000}});
}

// libjpeg's reduced decode alone, the rows thrown away.
void ReducedDecode(benchmark::State& state) {
    for (auto _ : state) {
        pm::JpegReader reader(Photo());
        reader.SetScale(static_cast<int>(state.range(0)));
        reader.Start();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.size().width) * 3);
        for (int y = 0; y < reader.size().height; ++y) reader.ReadRow(row.data());
        reader.Finish();
        benchmark::DoNotOptimize(row.data());
    }
}

// Encoding alone, at the screen copies' quality, of a decoded picture's rows.
void Encode(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 3 / 4;
    pm::JpegReader reader(Photo());
    reader.SetScale(2);
    reader.Start();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(reader.size().width) * reader.size().height * 3);
    for (int y = 0; y < reader.size().height; ++y)
        reader.ReadRow(rows.data() + static_cast<std::size_t>(y) * reader.size().width * 3);
    reader.Finish();
    for (auto _ : state) {
        pm::JpegWriter writer(width, height, "bench copy", static_cast<int>(state.range(1)));
        for (int y = 0; y < height; ++y)
            writer.WriteRow(rows.data() + static_cast<std::size_t>(y) * reader.size().width * 3);
        benchmark::DoNotOptimize(writer.Finish());
    }
}

}  // namespace

BENCHMARK(ClassicPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(ModernPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbnailAndIndexPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(ReducedCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbnailAndReducedCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(DoubleThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(ScreenCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(ReducedDecode)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(Encode)->Args({1280, 82})->Args({2000, 82})->Args({2000, 75})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
