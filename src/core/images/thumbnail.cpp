#include "images/thumbnail.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "images/jpeg_writer.h"
#include "images/sampled_decode.h"
#include "images/scaled_size.h"
#include "images/upright_picture.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {
namespace {

constexpr std::int64_t kMaxJpegSide = JPEG_MAX_DIMENSION;

// Set by the build: whether this libjpeg is the one the ways of passing over unsampled
// pixels are proven against (src/core/images/CMakeLists.txt). Without, Skip decodes every row.
constexpr bool kSkipsUnsampled = PELMORA_SKIP_UNSAMPLED != 0;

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

// What sampling takes from the source for a target of the asked width, from the header.
struct SamplingPlan {
    PictureSize from;     // the stored picture
    PictureSize upright;  // the target as written
    PictureSize to;       // the target along the stored rows
    Orientation orientation = Orientation::Normal;
    SampledPixels pixels;
};

SamplingPlan PlanSampling(const std::filesystem::path& source, const JpegReader& reader, int width) {
    SamplingPlan plan;
    plan.from = reader.size();
    plan.orientation = reader.orientation();
    // The width asked for is the upright picture's. A picture shown turned by a quarter is
    // sampled to the swapped size along its stored rows, then turned.
    plan.upright = {width, CheckedHeight(source, UprightSize(plan.from, plan.orientation), width)};
    plan.to = UprightSize(plan.upright, plan.orientation);
    plan.pixels.columns.resize(static_cast<std::size_t>(plan.to.width));
    for (int x = 0; x < plan.to.width; ++x)
        plan.pixels.columns[static_cast<std::size_t>(x)] = NearestSourceIndex(x, plan.to.width, plan.from.width);
    for (int y = 0; y < plan.to.height; ++y) {
        const int row = NearestSourceIndex(y, plan.to.height, plan.from.height);
        if (plan.pixels.rows.empty() || plan.pixels.rows.back() != row) plan.pixels.rows.push_back(row);
    }
    return plan;
}

// Takes each sampled source row in order and passes it on to the encoder once for every
// target row that takes it, so only one row is ever held. A picture to be turned is held
// whole at its target size instead. Nothing is set up before the first row: a decoder
// that leaves the file at once costs no encoder.
class SampledOutput {
public:
    SampledOutput(const SamplingPlan& plan, const std::filesystem::path& source, const std::filesystem::path& dest)
        : plan_(plan),
          context_("Cannot make the picture " + Quoted(dest) + " from " + Quoted(source)),
          turned_(plan.orientation != Orientation::Normal) {}

    void Take(int sourceRow, const std::uint8_t* rgb) {
        const std::size_t bytes = static_cast<std::size_t>(plan_.to.width) * 3;
        if (turned_ && sampled_.empty()) sampled_.reserve(bytes * static_cast<std::size_t>(plan_.to.height));
        for (; nextTarget_ < plan_.to.height &&
               NearestSourceIndex(nextTarget_, plan_.to.height, plan_.from.height) == sourceRow;
             ++nextTarget_) {
            if (turned_)
                sampled_.insert(sampled_.end(), rgb, rgb + bytes);
            else
                Writer().WriteRow(rgb);
        }
    }

    std::string Finish() {
        if (turned_) {
            const std::vector<std::uint8_t> pixels = UprightPixels(sampled_, plan_.to, plan_.orientation);
            const std::size_t stride = static_cast<std::size_t>(plan_.upright.width) * 3;
            for (int row = 0; row < plan_.upright.height; ++row)
                Writer().WriteRow(pixels.data() + stride * static_cast<std::size_t>(row));
        }
        return Writer().Finish();
    }

private:
    JpegWriter& Writer() {
        if (!writer_) writer_.emplace(plan_.upright.width, plan_.upright.height, context_);
        return *writer_;
    }

    const SamplingPlan& plan_;
    std::string context_;
    std::optional<JpegWriter> writer_;
    bool turned_;
    std::vector<std::uint8_t> sampled_;
    int nextTarget_ = 0;
};

// The sampled rows through libjpeg's own decoder. None when rows were skipped over data
// libjpeg warned about: the rows after such a skip cannot be vouched for.
std::optional<std::string> SampleWithLibjpeg(const std::filesystem::path& source, const std::filesystem::path& dest,
                                             const SamplingPlan& plan, JpegReader& reader, UnsampledRows unsampled,
                                             DecodeMemory* memory) {
    DecodeMemory::Hold hold = memory ? memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
    reader.KeepWholePictureIn(hold.Memory());
    reader.Start();
    SampledOutput output(plan, source, dest);
    std::vector<std::uint8_t> sourceRow(static_cast<std::size_t>(plan.from.width) * 3);
    std::vector<std::uint8_t> targetRow(static_cast<std::size_t>(plan.to.width) * 3);
    const auto passOver = [&](int count) {
        if (unsampled == UnsampledRows::Skip) return reader.SkipRows(count);
        for (int i = 0; i < count; ++i) reader.ReadRow(sourceRow.data());
    };
    int nextRow = 0;  // the row the reader gives next
    for (const int row : plan.pixels.rows) {
        passOver(row - nextRow);
        reader.ReadRow(sourceRow.data());
        nextRow = row + 1;
        std::uint8_t* out = targetRow.data();
        for (const int column : plan.pixels.columns) {
            const std::uint8_t* in = sourceRow.data() + static_cast<std::size_t>(column) * 3;
            *out++ = in[0];
            *out++ = in[1];
            *out++ = in[2];
        }
        output.Take(row, targetRow.data());
    }
    // The rest of the picture data is read all the same, so that a file cut short below
    // the last sampled row is still refused.
    if (nextRow < plan.from.height) {
        passOver(plan.from.height - 1 - nextRow);
        reader.ReadRow(sourceRow.data());
    }
    reader.Finish();
    if (reader.SkippedOverDamage()) return std::nullopt;
    return output.Finish();
}

PictureSize ScalePictureOrThrow(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                                const ScaleOptions& options) {
    CheckWidth(source, width);
    CheckReplaceable(dest);  // before the decoding work, which would be lost
    const UnsampledRows unsampled = kSkipsUnsampled ? options.unsampled : UnsampledRows::Decode;
    std::string bytes;
    std::optional<SamplingPlan> plan;
    if (unsampled == UnsampledRows::Skip) {
        JpegReader reader(source);
        plan = PlanSampling(source, reader, width);
        if (std::int64_t{plan->from.width} * plan->from.height > kMaxPicturePixels) reader.Start();  // refuses it
        // A progressive file's coefficients are held whole here too; the hold goes before
        // libjpeg takes its own for a file left to it.
        DecodeMemory::Hold hold =
            options.memory ? options.memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
        // The scans are read into the held block, as libjpeg's own decode reads them: a hold
        // without its block would count against the budget while the blocks kept for reuse
        // are let go.
        reader.KeepWholePictureIn(hold.Memory());
        SampledOutput output(*plan, source, dest);
        const SampledDecode decoded = DecodeSampledPixels(
            reader, plan->pixels, [&output](int row, const std::uint8_t* rgb) { output.Take(row, rgb); });
        if (decoded == SampledDecode::Done) bytes = output.Finish();
    }
    if (bytes.empty()) {
        // Anything the decoder of our own leaves, libjpeg decodes from the start.
        JpegReader reader(source);
        if (!plan) plan = PlanSampling(source, reader, width);
        bytes = SampleWithLibjpeg(source, dest, *plan, reader, unsampled, options.memory).value_or("");
    }
    if (bytes.empty()) {
        // libjpeg skipped rows over damaged data: once more, reading every row.
        JpegReader reader(source);
        bytes = *SampleWithLibjpeg(source, dest, *plan, reader, UnsampledRows::Decode, options.memory);
    }
    // No wait for the disk: after a crash the album is loaded again, which marks every
    // thumbnail stale, so a thumbnail lost in one is made again before it is used.
    WriteFileAtomic(dest, bytes, DiskSync::NoWait);
    return plan->upright;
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

void WriteReducedCopy(const std::filesystem::path& source, const std::filesystem::path& dest, int width) {
    ScalePicture(source, dest, width);
}

}  // namespace pm
