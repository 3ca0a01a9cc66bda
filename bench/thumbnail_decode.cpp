// One thumbnail of a 12-megapixel photo in process, against the floor: libjpeg decoding
// the same file whole with the same settings and throwing the rows away, and against the
// same thumbnail made with every row decoded. The ratios are the figures to watch;
// process start and file replacing are left out on all sides.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_photo.h"
#include "images/thumbnail.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

fs::path Photo() {
    static fs::path path = [] {
        const fs::path file = bench::ScratchFolder() / "photo.jpg";
        bench::WriteBenchPhoto(file, kWidth, kHeight, 5);
        return file;
    }();
    return path;
}

void Thumbnail200(benchmark::State& state) {
    const fs::path dest = Photo().parent_path() / "0-t.jpg";
    for (auto _ : state) pm::GenerateThumbnail(200, Photo(), dest);
}

// The same file, with the rows sampling passes over decoded and thrown away.
void Thumbnail200EveryRow(benchmark::State& state) {
    const fs::path dest = Photo().parent_path() / "1-t.jpg";
    for (auto _ : state) pm::ScalePicture(Photo(), dest, 200, {pm::UnsampledRows::Decode});
}

// The floor: the whole picture decoded to RGB, libjpeg's defaults, rows discarded.
void FullDecode(benchmark::State& state) {
    for (auto _ : state) {
        jpeg_decompress_struct cinfo{};
        jpeg_error_mgr errors{};
        cinfo.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&cinfo);
        std::FILE* file = std::fopen(Photo().c_str(), "rb");
        jpeg_stdio_src(&cinfo, file);
        jpeg_read_header(&cinfo, TRUE);
        cinfo.out_color_space = JCS_RGB;
        jpeg_start_decompress(&cinfo);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(cinfo.output_width) * 3);
        JSAMPROW rows[1] = {row.data()};
        while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
        benchmark::DoNotOptimize(row.data());
        jpeg_finish_decompress(&cinfo);
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
    }
}

BENCHMARK(Thumbnail200)->Unit(benchmark::kMillisecond);
BENCHMARK(Thumbnail200EveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(FullDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
