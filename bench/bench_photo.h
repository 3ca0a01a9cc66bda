#pragma once
// The photo-like picture the in-process benches decode: colour ramps, blocks of three
// shades and noise of noiseBits bits (more noise costs more to decode, as a camera's
// grain does), made the same on every run.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "images/jpeg_writer.h"
#include "platform/file_io.h"

namespace bench {

// A scratch folder of this run's own, made on the first call and left for the system.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

inline void WriteBenchPhoto(const std::filesystem::path& file, int width, int height, int noiseBits) {
    pm::JpegWriter writer(width, height, "bench photo");
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    unsigned state = 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = static_cast<int>(state >> (32 - noiseBits)) - (1 << (noiseBits - 1));
            const auto at = static_cast<std::size_t>(x) * 3;
            row[at] = static_cast<std::uint8_t>(std::clamp(50 + x * 150 / width + noise, 0, 255));
            row[at + 1] = static_cast<std::uint8_t>(std::clamp(70 + y * 120 / height + noise, 0, 255));
            row[at + 2] = static_cast<std::uint8_t>(std::clamp(90 + ((x / 50 + y / 70) % 3) * 40 + noise, 0, 255));
        }
        writer.WriteRow(row.data());
    }
    pm::WriteFileAtomic(file, writer.Finish());
}

}  // namespace bench
