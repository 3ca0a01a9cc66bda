#include "images/thumbnail.h"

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

constexpr std::int64_t kMaxJpegSide = JPEG_MAX_DIMENSION;

std::string Quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

void CheckWidth(const std::filesystem::path& source, int width) {
    if (width <= 0)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: the width must be at least 1.");
    if (width > kMaxJpegSide)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: a JPEG file holds at most " + std::to_string(kMaxJpegSide) + ".");
}

int CheckedHeight(const std::filesystem::path& source, PictureSize from, int width) {
    const std::int64_t height = ScaledHeight(from.width, from.height, width);
    if (height < 1)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: its height would be 0 pixels.");
    if (height > kMaxJpegSide)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: its height would be " + std::to_string(height) +
                    " pixels, more than a JPEG file holds.");
    // The copy is built in memory before it is written.
    if (width * height > kMaxPicturePixels)
        throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(width) +
                    " pixels across: it would be " + BeyondPictureBound(width, height));
    return static_cast<int>(height);
}

PictureSize ScalePictureOrThrow(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                                const ScaleOptions& options) {
    CheckWidth(source, width);
    JpegReader reader(source);
    const DecodeMemory::Hold hold =
        options.memory ? options.memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
    reader.Start();
    const PictureSize from = reader.size();
    const Orientation orientation = reader.orientation();
    // The width asked for is the upright picture's. A picture shown turned by a quarter is
    // sampled to the swapped size along its stored rows, then turned.
    const PictureSize upright{width, CheckedHeight(source, UprightSize(from, orientation), width)};
    const PictureSize to = UprightSize(upright, orientation);

    std::vector<std::size_t> columnOffsets(static_cast<std::size_t>(to.width));
    for (int x = 0; x < to.width; ++x)
        columnOffsets[static_cast<std::size_t>(x)] =
            static_cast<std::size_t>(NearestSourceIndex(x, to.width, from.width)) * 3;

    // Rows are streamed: each source row that sampling takes is sampled into the target
    // rows that take it and passed straight on to the encoder, so only one row of each is
    // ever held; the rows between are passed over. A picture to be turned is held whole at
    // its target size instead.
    std::vector<std::uint8_t> sourceRow(static_cast<std::size_t>(from.width) * 3);
    std::vector<std::uint8_t> targetRow(static_cast<std::size_t>(to.width) * 3);
    std::vector<std::uint8_t> sampled;
    const bool turned = orientation != Orientation::Normal;
    if (turned) sampled.reserve(targetRow.size() * static_cast<std::size_t>(to.height));
    const auto passOver = [&](int count) {
        if (options.unsampled == UnsampledRows::Skip) return reader.SkipRows(count);
        for (int i = 0; i < count; ++i) reader.ReadRow(sourceRow.data());
    };
    JpegWriter writer(upright.width, upright.height,
                      "Cannot make the picture " + Quoted(dest) + " from " + Quoted(source));
    int nextRow = 0;  // the row the reader gives next
    for (int y = 0; y < to.height;) {
        const int row = NearestSourceIndex(y, to.height, from.height);
        passOver(row - nextRow);
        reader.ReadRow(sourceRow.data());
        nextRow = row + 1;
        std::uint8_t* out = targetRow.data();
        for (const std::size_t offset : columnOffsets) {
            *out++ = sourceRow[offset];
            *out++ = sourceRow[offset + 1];
            *out++ = sourceRow[offset + 2];
        }
        for (; y < to.height && NearestSourceIndex(y, to.height, from.height) == row; ++y) {
            if (turned)
                sampled.insert(sampled.end(), targetRow.begin(), targetRow.end());
            else
                writer.WriteRow(targetRow.data());
        }
    }
    // The rest of the picture data is read all the same, so that a file cut short below
    // the last sampled row is still refused.
    if (nextRow < from.height) {
        passOver(from.height - 1 - nextRow);
        reader.ReadRow(sourceRow.data());
    }
    if (turned) {
        const std::vector<std::uint8_t> pixels = UprightPixels(sampled, to, orientation);
        const std::size_t stride = static_cast<std::size_t>(upright.width) * 3;
        for (int row = 0; row < upright.height; ++row)
            writer.WriteRow(pixels.data() + stride * static_cast<std::size_t>(row));
    }
    reader.Finish();
    // No wait for the disk: after a crash the album is loaded again, which marks every
    // thumbnail stale, so a thumbnail lost in one is made again before it is used.
    WriteFileAtomic(dest, writer.Finish(), DiskSync::NoWait);
    return upright;
}

}  // namespace

PictureSize ScalePicture(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                         const ScaleOptions& options) {
    try {
        return ScalePictureOrThrow(source, dest, width, options);
    } catch (const std::bad_alloc&) {
        throw Error("Cannot make the picture " + Quoted(dest) + " from " + Quoted(source) +
                    ": there is not enough memory to handle it.");
    }
}

void GenerateThumbnail(int width, const std::filesystem::path& source, const std::filesystem::path& dest) {
    ScalePicture(source, dest, width);
}

void ResizeImage(const std::filesystem::path& source, const std::filesystem::path& dest, int width, int /*height*/) {
    ScalePicture(source, dest, width);
}

}  // namespace pm
