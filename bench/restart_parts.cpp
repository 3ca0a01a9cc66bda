// A single-scan photo with restart markers sampled for a 200-pixel thumbnail by the
// decoder of our own, read in 1, 2, 3 and 4 parts on as many threads; and the whole
// thumbnail as the build makes it, with the processors a pool leaves spare. The photos
// are given after the benchmark options: bench_restart_parts [--benchmark_...] PHOTO...
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "images/jpeg_reader.h"
#include "images/sampled_decode.h"
#include "images/scaled_size.h"
#include "images/thumbnail.h"

namespace {
namespace fs = std::filesystem;

constexpr int kWidth = 200;

pm::SampledPixels Sampling(pm::PictureSize from) {
    pm::SampledPixels wanted;
    const auto height = static_cast<int>(pm::ScaledHeight(from.width, from.height, kWidth));
    for (int x = 0; x < kWidth; ++x) wanted.columns.push_back(pm::NearestSourceIndex(x, kWidth, from.width));
    for (int y = 0; y < height; ++y) {
        const int row = pm::NearestSourceIndex(y, height, from.height);
        if (wanted.rows.empty() || wanted.rows.back() != row) wanted.rows.push_back(row);
    }
    return wanted;
}

void SampledInParts(benchmark::State& state, const fs::path& photo, int parts) {
    std::uint64_t sum = 0;
    for (auto _ : state) {
        pm::JpegReader reader(photo);
        const pm::SampledPixels wanted = Sampling(reader.size());
        const pm::SampledDecode decoded = pm::DecodeSampledPixels(
            reader, wanted, [&sum](int, const std::uint8_t* rgb) { sum += rgb[0]; }, pm::DenseSampling::LeftToLibjpeg,
            parts);
        if (decoded != pm::SampledDecode::Done) state.SkipWithError("left to libjpeg");
    }
    benchmark::DoNotOptimize(sum);
}

void Thumbnail(benchmark::State& state, const fs::path& photo) {
    const fs::path dest = fs::temp_directory_path() / ("pelmora-bench-" + photo.stem().string() + "-t.jpg");
    for (auto _ : state) pm::GenerateThumbnail(kWidth, photo, dest);
    fs::remove(dest);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const fs::path photo = argv[i];
        for (int parts = 1; parts <= 4; ++parts) {
            benchmark::RegisterBenchmark(("Sampled/" + photo.stem().string() + "/" + std::to_string(parts)).c_str(),
                                         SampledInParts, photo, parts)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark(("Thumbnail/" + photo.stem().string()).c_str(), Thumbnail, photo)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
