#include "images/display_copy.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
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

// A copy as planned from the photo's header: its size as written and along the stored
// rows, and the reduction of the decode it is made from (the most that still gives at
// least its pixels, or those of the copy it is decoded as).
struct CopyPlan {
    PictureSize written;
    PictureSize to;
    int denominator = 1;
};

CopyPlan PlanCopy(PictureSize stored, Orientation orientation, int width, int decodeAsWidth = 0) {
    const PictureSize upright = UprightSize(stored, orientation);
    CopyPlan plan;
    const int targetWidth = std::min(width, upright.width);
    const int targetHeight = static_cast<int>(
        std::clamp<std::int64_t>(ScaledHeight(upright.width, upright.height, targetWidth), 1, upright.height));
    plan.written = {targetWidth, targetHeight};
    plan.to = Turns(orientation) ? PictureSize{targetHeight, targetWidth} : PictureSize{targetWidth, targetHeight};
    if (decodeAsWidth > width) {
        plan.denominator = PlanCopy(stored, orientation, decodeAsWidth).denominator;
        return plan;
    }
    while (plan.denominator < 8 &&
           (stored.width + 2 * plan.denominator - 1) / (2 * plan.denominator) >= plan.to.width &&
           (stored.height + 2 * plan.denominator - 1) / (2 * plan.denominator) >= plan.to.height)
        plan.denominator *= 2;
    return plan;
}

// The shift that divides by count when count is a power of two, else -1.
int PowerOfTwoShift(int count) { return (count & (count - 1)) == 0 ? std::countr_zero(unsigned(count)) : -1; }

// One copy made from the rows of a reduced decode, given in order: each pixel the mean of
// the box of decoded pixels it covers, rounded to nearest (halves up).
class BoxMeans {
public:
    BoxMeans(PictureSize from, PictureSize to)
        : from_(from),
          to_(to),
          same_(from.width == to.width && from.height == to.height),
          sums_(static_cast<std::size_t>(to.width) * 3),
          pixels_(static_cast<std::size_t>(to.width) * to.height * 3) {
        first_.reserve(static_cast<std::size_t>(to.width));
        span_.reserve(static_cast<std::size_t>(to.width));
        spanShift_.reserve(static_cast<std::size_t>(to.width));
        for (int x = 0; x < to.width; ++x) {
            const int first = BoxStart(x, to.width, from.width);
            const int span = std::max(BoxStart(x + 1, to.width, from.width), first + 1) - first;
            first_.push_back(first);
            span_.push_back(span);
            spanShift_.push_back(PowerOfTwoShift(span));
        }
        StartRow();
    }

    // The next decoded row.
    void Take(const std::uint8_t* row) {
        if (y_ == to_.height) return;
        if (same_) {
            // Each box one pixel: its mean is the pixel.
            std::copy_n(row, static_cast<std::size_t>(to_.width) * 3,
                        pixels_.begin() + static_cast<std::ptrdiff_t>(y_) * to_.width * 3);
            ++sourceRow_;
            if (++y_ < to_.height) StartRow();
            return;
        }
        for (std::size_t x = 0; x < first_.size(); ++x) {
            const std::uint8_t* in = row + static_cast<std::size_t>(first_[x]) * 3;
            std::uint32_t* sum = sums_.data() + x * 3;
            for (int c = 0; c < span_[x]; ++c, in += 3) {
                sum[0] += in[0];
                sum[1] += in[1];
                sum[2] += in[2];
            }
        }
        ++sourceRow_;
        ++rowsTaken_;
        if (sourceRow_ == rowEnd_ || sourceRow_ == from_.height) EndRow();
    }

    // The copy along the stored rows, once every decoded row was given.
    std::vector<std::uint8_t> Finish() {
        while (y_ < to_.height) EndRow();
        return std::move(pixels_);
    }

private:
    void StartRow() {
        rowEnd_ = std::max(BoxStart(y_ + 1, to_.height, from_.height), sourceRow_ + 1);
        std::fill(sums_.begin(), sums_.end(), 0u);
        rowsTaken_ = 0;
    }

    void EndRow() {
        std::uint8_t* out = pixels_.data() + static_cast<std::size_t>(y_) * to_.width * 3;
        const int rows = std::max(rowsTaken_, 1);
        const int rowShift = PowerOfTwoShift(rows);
        for (std::size_t x = 0; x < first_.size(); ++x) {
            const std::uint32_t* sum = sums_.data() + x * 3;
            if (spanShift_[x] >= 0 && rowShift >= 0) {
                // Boxes of 1, 2 or 4 pixels, as most copies have: the same rounding by a shift.
                const int shift = spanShift_[x] + rowShift;
                const std::uint32_t half = (1u << shift) >> 1;
                for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<std::uint8_t>((sum[c] + half) >> shift);
            } else {
                const auto count = static_cast<std::uint32_t>(span_[x]) * static_cast<std::uint32_t>(rows);
                for (int c = 0; c < 3; ++c) out[x * 3 + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
        if (++y_ < to_.height) StartRow();
    }

    PictureSize from_;
    PictureSize to_;
    bool same_;  // the copy is the decoded picture itself
    std::vector<std::uint32_t> sums_;
    std::vector<std::uint8_t> pixels_;
    std::vector<int> first_;      // per target column: the first decoded column of its box
    std::vector<int> span_;       // and the columns it covers
    std::vector<int> spanShift_;  // PowerOfTwoShift(span)
    int y_ = 0;                   // the target row being summed
    int sourceRow_ = 0;           // the decoded rows given so far
    int rowEnd_ = 0;              // the decoded row that ends target row y_
    int rowsTaken_ = 0;
};

std::vector<PictureSize> WriteOrThrow(const std::filesystem::path& source, const std::vector<DisplayTarget>& targets,
                                      DecodeMemory* memory) {
    for (const DisplayTarget& target : targets) {
        if (target.width <= 0)
            throw Error("Cannot scale the picture " + Quoted(source) + " to " + std::to_string(target.width) +
                        " pixels across: the width must be at least 1.");
    }
    std::optional<JpegReader> reader(std::in_place, source);
    const PictureSize stored = reader->size();
    const Orientation orientation = reader->orientation();
    if (std::int64_t{stored.width} * stored.height > kMaxPicturePixels || stored.width <= 0)
        reader->Start();  // refuses
    std::vector<CopyPlan> plans;
    plans.reserve(targets.size());
    for (const DisplayTarget& target : targets)
        plans.push_back(PlanCopy(stored, orientation, target.width, target.decodeAsWidth));
    // One decode for each reduction the copies take, every copy of it summed from its rows.
    std::vector<std::vector<std::uint8_t>> pixels(targets.size());
    std::vector<bool> decoded(targets.size(), false);
    for (std::size_t first = 0; first < targets.size(); ++first) {
        if (decoded[first]) continue;
        const int denominator = plans[first].denominator;
        if (!reader) reader.emplace(source);
        reader->SetScale(denominator);
        const DecodeMemory::Hold hold = memory ? memory->Take(reader->WholePictureBytes()) : DecodeMemory::Hold();
        reader->Start();
        const PictureSize from = reader->size();
        std::deque<BoxMeans> means;
        std::vector<std::size_t> meansOf;
        for (std::size_t k = first; k < targets.size(); ++k) {
            if (decoded[k] || plans[k].denominator != denominator) continue;
            means.emplace_back(from, plans[k].to);
            meansOf.push_back(k);
            decoded[k] = true;
        }
        std::vector<std::uint8_t> row(static_cast<std::size_t>(from.width) * 3);
        for (int y = 0; y < from.height; ++y) {
            reader->ReadRow(row.data());
            for (BoxMeans& copy : means) copy.Take(row.data());
        }
        reader->Finish();
        reader.reset();
        for (std::size_t m = 0; m < means.size(); ++m) pixels[meansOf[m]] = means[m].Finish();
    }
    std::vector<std::string> files;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        const CopyPlan& plan = plans[k];
        const std::vector<std::uint8_t> shown =
            orientation == Orientation::Normal ? std::move(pixels[k]) : UprightPixels(pixels[k], plan.to, orientation);
        JpegWriter writer(plan.written.width, plan.written.height, "Cannot make the picture " + Quoted(targets[k].dest),
                          kDisplayCopyQuality);
        for (int y = 0; y < plan.written.height; ++y)
            writer.WriteRow(shown.data() + static_cast<std::size_t>(y) * plan.written.width * 3);
        files.push_back(writer.Finish());
    }
    std::vector<PictureSize> sizes;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        WriteFileAtomic(targets[k].dest, files[k], DiskSync::NoWait);
        sizes.push_back(plans[k].written);
    }
    return sizes;
}

}  // namespace

PictureSize WriteDisplayCopy(const std::filesystem::path& source, const std::filesystem::path& dest, int width,
                             DecodeMemory* memory) {
    return WriteDisplayCopy(source, DisplayTarget{dest, width}, memory);
}

PictureSize WriteDisplayCopy(const std::filesystem::path& source, const DisplayTarget& target, DecodeMemory* memory) {
    return WriteDisplayCopies(source, {target}, memory).front();
}

std::vector<PictureSize> WriteDisplayCopies(const std::filesystem::path& source,
                                            const std::vector<DisplayTarget>& targets, DecodeMemory* memory) {
    if (targets.empty()) return {};
    try {
        return WriteOrThrow(source, targets, memory);
    } catch (const std::bad_alloc&) {
        throw Error("Cannot make the picture " + Quoted(targets.front().dest) + " from " + Quoted(source) +
                    ": there is not enough memory to handle it.");
    }
}

}  // namespace pm
