#include "images/display_copy.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "images/jpeg_writer.h"
#include "images/scaled_size.h"
#include "images/upright_picture.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {

namespace {

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

bool Turns(Orientation orientation) { return UprightSize({1, 2}, orientation).width == 2; }

// The first source index of target pixel t's box when count source pixels make targetCount.
int BoxStart(int t, int targetCount, int count) { return static_cast<int>(std::int64_t{t} * count / targetCount); }

PictureSize WriteOrThrow(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                         DecodeMemory* memory) {
    if (width <= 0)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: the width must be at least 1.");
    JpegReader reader(source);
    const PictureSize stored = reader.size();
    const Orientation orientation = reader.orientation();
    const PictureSize upright = UprightSize(stored, orientation);
    if (std::int64_t{stored.width} * stored.height > kMaxPicturePixels || stored.width <= 0) reader.Start();  // refuses
    const int targetWidth = std::min(width, upright.width);
    const int targetHeight = static_cast<int>(
        std::clamp<std::int64_t>(ScaledHeight(upright.width, upright.height, targetWidth), 1, upright.height));
    // The target along the stored rows.
    const PictureSize to =
        Turns(orientation) ? PictureSize{targetHeight, targetWidth} : PictureSize{targetWidth, targetHeight};
    int denominator = 1;
    while (denominator < 8 && (stored.width + 2 * denominator - 1) / (2 * denominator) >= to.width &&
           (stored.height + 2 * denominator - 1) / (2 * denominator) >= to.height)
        denominator *= 2;
    reader.SetScale(denominator);
    const DecodeMemory::Hold hold = memory ? memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
    reader.Start();
    const PictureSize from = reader.size();

    std::vector<std::uint8_t> row(static_cast<std::size_t>(from.width) * 3);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(to.width) * 3);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(to.width) * to.height * 3);
    std::vector<int> columnStart(static_cast<std::size_t>(to.width) + 1);
    for (int x = 0; x <= to.width; ++x) columnStart[static_cast<std::size_t>(x)] = BoxStart(x, to.width, from.width);
    int sourceRow = 0;
    for (int y = 0; y < to.height; ++y) {
        const int rowEnd = std::max(BoxStart(y + 1, to.height, from.height), sourceRow + 1);
        std::fill(sums.begin(), sums.end(), 0u);
        int rowsTaken = 0;
        for (; sourceRow < rowEnd && sourceRow < from.height; ++sourceRow, ++rowsTaken) {
            reader.ReadRow(row.data());
            for (int x = 0; x < to.width; ++x) {
                const int first = columnStart[static_cast<std::size_t>(x)];
                const int last = std::max(columnStart[static_cast<std::size_t>(x) + 1], first + 1);
                std::uint32_t* sum = sums.data() + static_cast<std::size_t>(x) * 3;
                for (int c = first; c < last; ++c) {
                    const std::uint8_t* in = row.data() + static_cast<std::size_t>(c) * 3;
                    sum[0] += in[0];
                    sum[1] += in[1];
                    sum[2] += in[2];
                }
            }
        }
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y) * to.width * 3;
        for (int x = 0; x < to.width; ++x) {
            const int first = columnStart[static_cast<std::size_t>(x)];
            const auto count =
                static_cast<std::uint32_t>(std::max(columnStart[static_cast<std::size_t>(x) + 1], first + 1) - first) *
                static_cast<std::uint32_t>(std::max(rowsTaken, 1));
            for (int c = 0; c < 3; ++c)
                out[x * 3 + c] =
                    static_cast<std::uint8_t>((sums[static_cast<std::size_t>(x) * 3 + c] + count / 2) / count);
        }
    }
    // The rest is read all the same, so that a file cut short is still refused.
    while (sourceRow < from.height) {
        reader.ReadRow(row.data());
        ++sourceRow;
    }
    reader.Finish();
    const std::vector<std::uint8_t> shown =
        orientation == Orientation::Normal ? std::move(pixels) : UprightPixels(pixels, to, orientation);
    JpegWriter writer(targetWidth, targetHeight, "Cannot make the picture " + Quoted(dest), kDisplayCopyQuality);
    for (int y = 0; y < targetHeight; ++y)
        writer.WriteRow(shown.data() + static_cast<std::size_t>(y) * targetWidth * 3);
    WriteFileAtomic(dest, writer.Finish(), DiskSync::NoWait);
    return {targetWidth, targetHeight};
}

}  // namespace

PictureSize WriteDisplayCopy(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                             DecodeMemory* memory) {
    try {
        return WriteOrThrow(source, dest, width, memory);
    } catch (const std::bad_alloc&) {
        throw Error("Cannot make the picture " + Quoted(dest) + " from " + Quoted(source) +
                    ": there is not enough memory to handle it.");
    }
}

}  // namespace pm
