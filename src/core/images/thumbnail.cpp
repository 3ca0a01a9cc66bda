#include "images/thumbnail.h"

#include <algorithm>
#include <cstdint>
#include <deque>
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

    // Whether the next target row takes sourceRow.
    bool Wants(int sourceRow) const {
        return nextTarget_ < plan_.to.height &&
               NearestSourceIndex(nextTarget_, plan_.to.height, plan_.from.height) == sourceRow;
    }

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

// What one decode samples for several targets of the same source: every source column and
// row any of them takes, once each and in order, and for each target where its columns
// lie among them. A single target samples exactly its own pixels.
struct SharedSampling {
    SampledPixels pixels;
    std::vector<std::vector<std::size_t>> columnsOf;  // per target: the index of each of its columns
};

SharedSampling ShareSampling(const std::vector<SamplingPlan>& plans) {
    SharedSampling shared;
    if (plans.size() == 1) {
        shared.pixels = plans.front().pixels;
        return shared;
    }
    for (const SamplingPlan& plan : plans) {
        shared.pixels.columns.insert(shared.pixels.columns.end(), plan.pixels.columns.begin(),
                                     plan.pixels.columns.end());
        shared.pixels.rows.insert(shared.pixels.rows.end(), plan.pixels.rows.begin(), plan.pixels.rows.end());
    }
    for (std::vector<int>* axis : {&shared.pixels.columns, &shared.pixels.rows}) {
        std::sort(axis->begin(), axis->end());
        axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    }
    const std::vector<int>& columns = shared.pixels.columns;
    for (const SamplingPlan& plan : plans) {
        std::vector<std::size_t>& at = shared.columnsOf.emplace_back();
        at.reserve(plan.pixels.columns.size());
        for (const int column : plan.pixels.columns)
            at.push_back(
                static_cast<std::size_t>(std::lower_bound(columns.begin(), columns.end(), column) - columns.begin()));
    }
    return shared;
}

// The targets of one decode, each taking from the shared rows the pixels it samples.
class SampledOutputs {
public:
    SampledOutputs(const std::vector<SamplingPlan>& plans, const SharedSampling& shared,
                   const std::filesystem::path& source, const std::vector<ScaleTarget>& targets)
        : shared_(shared) {
        for (std::size_t k = 0; k < plans.size(); ++k) outputs_.emplace_back(plans[k], source, targets[k].dest);
    }

    void Take(int sourceRow, const std::uint8_t* rgb) {
        if (shared_.columnsOf.empty()) return outputs_.front().Take(sourceRow, rgb);
        for (std::size_t k = 0; k < outputs_.size(); ++k) {
            if (!outputs_[k].Wants(sourceRow)) continue;
            const std::vector<std::size_t>& at = shared_.columnsOf[k];
            row_.resize(at.size() * 3);
            std::uint8_t* out = row_.data();
            for (const std::size_t index : at) {
                const std::uint8_t* in = rgb + index * 3;
                *out++ = in[0];
                *out++ = in[1];
                *out++ = in[2];
            }
            outputs_[k].Take(sourceRow, row_.data());
        }
    }

    SampledRowSink Sink() {
        return [this](int sourceRow, const std::uint8_t* rgb) { Take(sourceRow, rgb); };
    }

    std::vector<std::string> Finish() {
        std::vector<std::string> files;
        for (SampledOutput& output : outputs_) files.push_back(output.Finish());
        return files;
    }

private:
    const SharedSampling& shared_;
    std::deque<SampledOutput> outputs_;
    std::vector<std::uint8_t> row_;
};

// The sampled rows through libjpeg's own decoder. False when rows were skipped over data
// libjpeg warned about: the rows after such a skip cannot be vouched for.
bool SampleWithLibjpeg(PictureSize from, const SampledPixels& pixels, JpegReader& reader, UnsampledRows unsampled,
                       DecodeMemory* memory, SampledOutputs& output) {
    DecodeMemory::Hold hold = memory ? memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
    reader.KeepWholePictureIn(hold.Memory());
    reader.Start();
    std::vector<std::uint8_t> sourceRow(static_cast<std::size_t>(from.width) * 3);
    std::vector<std::uint8_t> targetRow(pixels.columns.size() * 3);
    const auto passOver = [&](int count) {
        if (unsampled == UnsampledRows::Skip) return reader.SkipRows(count);
        for (int i = 0; i < count; ++i) reader.ReadRow(sourceRow.data());
    };
    int nextRow = 0;  // the row the reader gives next
    for (const int row : pixels.rows) {
        passOver(row - nextRow);
        reader.ReadRow(sourceRow.data());
        nextRow = row + 1;
        std::uint8_t* out = targetRow.data();
        for (const int column : pixels.columns) {
            const std::uint8_t* in = sourceRow.data() + static_cast<std::size_t>(column) * 3;
            *out++ = in[0];
            *out++ = in[1];
            *out++ = in[2];
        }
        output.Take(row, targetRow.data());
    }
    // The rest of the picture data is read all the same, so that a file cut short below
    // the last sampled row is still refused.
    if (nextRow < from.height) {
        passOver(from.height - 1 - nextRow);
        reader.ReadRow(sourceRow.data());
    }
    reader.Finish();
    return !reader.SkippedOverDamage();
}

std::vector<PictureSize> ScalePicturesOrThrow(const std::filesystem::path& source,
                                              const std::vector<ScaleTarget>& targets, const ScaleOptions& options) {
    for (const ScaleTarget& target : targets) {
        CheckWidth(source, target.width);
        CheckReplaceable(target.dest);  // before the decoding work, which would be lost
    }
    const UnsampledRows unsampled = kSkipsUnsampled ? options.unsampled : UnsampledRows::Decode;
    std::vector<SamplingPlan> plans;
    SharedSampling shared;
    const auto plan = [&](const JpegReader& reader) {
        for (const ScaleTarget& target : targets) plans.push_back(PlanSampling(source, reader, target.width));
        shared = ShareSampling(plans);
    };
    std::vector<std::string> files;
    if (unsampled == UnsampledRows::Skip) {
        JpegReader reader(source);
        plan(reader);
        const PictureSize from = plans.front().from;
        if (std::int64_t{from.width} * from.height > kMaxPicturePixels) reader.Start();  // refuses it
        // A progressive file counts against the budget as libjpeg's whole coefficients, the
        // most its decode can take; the own reader keeps less (a word a block and the sampled
        // blocks). The hold goes before libjpeg takes its own for a file left to it.
        DecodeMemory::Hold hold =
            options.memory ? options.memory->Take(reader.WholePictureBytes()) : DecodeMemory::Hold();
        reader.KeepWholePictureIn(hold.Memory());
        SampledOutputs output(plans, shared, source, targets);
        if (DecodeSampledPixels(reader, shared.pixels, output.Sink()) == SampledDecode::Done) files = output.Finish();
    }
    if (files.empty()) {
        // Anything the decoder of our own leaves, libjpeg decodes from the start.
        JpegReader reader(source);
        if (plans.empty()) plan(reader);
        SampledOutputs output(plans, shared, source, targets);
        if (SampleWithLibjpeg(plans.front().from, shared.pixels, reader, unsampled, options.memory, output))
            files = output.Finish();
    }
    if (files.empty()) {
        // libjpeg skipped rows over damaged data: once more, reading every row.
        JpegReader reader(source);
        SampledOutputs output(plans, shared, source, targets);
        SampleWithLibjpeg(plans.front().from, shared.pixels, reader, UnsampledRows::Decode, options.memory, output);
        files = output.Finish();
    }
    // No wait for the disk: after a crash the album is loaded again, which marks every
    // thumbnail stale, so a thumbnail lost in one is made again before it is used.
    std::vector<PictureSize> sizes;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        WriteFileAtomic(targets[k].dest, files[k], DiskSync::NoWait);
        sizes.push_back(plans[k].upright);
    }
    return sizes;
}

}  // namespace

PictureSize ScalePicture(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                         const ScaleOptions& options) {
    return ScalePictures(source, {{dest, width}}, options).front();
}

std::vector<PictureSize> ScalePictures(const std::filesystem::path& source, const std::vector<ScaleTarget>& targets,
                                       const ScaleOptions& options) {
    if (targets.empty()) return {};
    try {
        return ScalePicturesOrThrow(source, targets, options);
    } catch (const std::bad_alloc&) {
        throw Error("Cannot make the picture " + Quoted(targets.front().dest) + " from " + Quoted(source) +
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
