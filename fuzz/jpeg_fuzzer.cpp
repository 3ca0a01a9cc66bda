// The JPEG reader and the thumbnailer on the bytes of a picture file: its header, then a
// thumbnail written to the scratch folder, which must be a JPEG of the size reported, and
// the same file, or the same refusal, as libjpeg decoding every row gives (the thumbnailer
// takes most files through a decoder of its own); then several thumbnails and screen
// copies made together, each the file made alone. A picture refused with pm::Error is a
// result like any other; anything else is a finding.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "images/display_copy.h"
#include "images/jpeg_reader.h"
#include "images/sampled_decode.h"
#include "images/scaled_size.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace {

// What the decoder of our own gives for wanted, read in parts (a single scan with restart
// markers); none where it leaves the file to libjpeg.
std::optional<std::vector<std::uint8_t>> OwnPixels(const std::filesystem::path& source, const pm::SampledPixels& wanted,
                                                   int parts) {
    std::vector<std::uint8_t> own;
    pm::JpegReader reader(source);
    const auto decoded = pm::DecodeSampledPixels(
        reader, wanted,
        [&own, &wanted](int, const std::uint8_t* rgb) { own.insert(own.end(), rgb, rgb + wanted.columns.size() * 3); },
        pm::DenseSampling::Decoded, parts);
    if (decoded != pm::SampledDecode::Done) return std::nullopt;
    return own;
}

// The decoder of our own, asked to decode whatever sampling it is given: where it does,
// libjpeg must decode the file too and give the same pixels. Read in three parts, it
// must take or leave the file just as in one, with the same pixels.
void CheckOwnDecoderAgainstLibjpeg(const std::filesystem::path& source, int width) {
    pm::SampledPixels wanted;
    std::vector<std::uint8_t> own;
    pm::PictureSize size;
    try {
        size = pm::ReadJpegSize(source);
        if (size.width < 1 || size.height < 1 || std::int64_t{size.width} * size.height > 4'000'000) return;
        const int height =
            static_cast<int>(std::max<std::int64_t>(1, pm::ScaledHeight(size.width, size.height, width)));
        for (int x = 0; x < width; ++x) wanted.columns.push_back(pm::NearestSourceIndex(x, width, size.width));
        for (int y = 0; y < height; ++y) {
            const int row = pm::NearestSourceIndex(y, height, size.height);
            if (wanted.rows.empty() || wanted.rows.back() != row) wanted.rows.push_back(row);
        }
        const std::optional<std::vector<std::uint8_t>> whole = OwnPixels(source, wanted, 1);
        PM_FUZZ_CHECK(OwnPixels(source, wanted, 3) == whole);
        if (!whole) return;
        own = *whole;
    } catch (const pm::Error&) {
        return;
    }
    std::vector<std::uint8_t> expected;
    try {
        pm::JpegReader reader(source);
        reader.Start();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(size.width) * 3);
        std::size_t next = 0;
        for (int y = 0; y < size.height; ++y) {
            reader.ReadRow(row.data());
            if (next == wanted.rows.size() || wanted.rows[next] != y) continue;
            ++next;
            for (const int x : wanted.columns)
                expected.insert(expected.end(), row.begin() + x * 3, row.begin() + x * 3 + 3);
        }
        reader.Finish();
    } catch (const pm::Error& e) {
        pm::fuzz::Fail(__FILE__, __LINE__, "libjpeg refuses a file the own decoder took", e.what());
    }
    PM_FUZZ_CHECK(own == expected);
}

// Several pictures of the file made together, from shared decodes (the thumbnail, index
// picture and screen copies of a build): each must be the file made alone, and the file is
// refused together exactly when one of them is refused alone.
template <typename Target, typename Together, typename Alone>
void CheckMadeTogether(const std::filesystem::path& source, const std::vector<int>& widths, Together together,
                       Alone alone) {
    const std::filesystem::path work = pm::fuzz::Scratch() / "work";
    std::vector<Target> targets;
    for (std::size_t k = 0; k < widths.size(); ++k)
        targets.push_back({work / ("together" + std::to_string(k) + ".jpg"), widths[k]});
    bool madeTogether = false;
    try {
        together(source, targets);
        madeTogether = true;
    } catch (const pm::Error&) {
    }
    bool madeAlone = true;
    for (const Target& target : targets) {
        try {
            alone(source, work / "alone.jpg", target.width);
        } catch (const pm::Error&) {
            madeAlone = false;
            break;
        }
        if (madeTogether) PM_FUZZ_CHECK(pm::ReadFileBytes(target.dest) == pm::ReadFileBytes(work / "alone.jpg"));
    }
    PM_FUZZ_CHECK(madeTogether == madeAlone);
}

void CheckSharedDecodes(const std::filesystem::path& source, int width) {
    CheckMadeTogether<pm::ScaleTarget>(
        source, {width, 1 + (width * 7) % 97, width},
        [](const auto& from, const auto& targets) { pm::ScalePictures(from, targets); },
        [](const auto& from, const auto& to, int w) { pm::ScalePicture(from, to, w); });
    CheckMadeTogether<pm::DisplayTarget>(
        source, {width * 4, width, width * 16},
        [](const auto& from, const auto& targets) { pm::WriteDisplayCopies(from, targets); },
        [](const auto& from, const auto& to, int w) { pm::WriteDisplayCopy(from, to, w); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path source = pm::fuzz::Scratch() / "work" / "picture.jpg";
    static const fs::path thumbnail = pm::fuzz::Scratch() / "work" / "thumbnail.jpg";
    pm::fuzz::WriteScratchFile(source, pm::fuzz::Bytes(data, size));

    try {
        (void)pm::ReadJpegSize(source);
    } catch (const pm::Error&) {
        return 0;
    }
    // Widths below and above the seeds' own, so that pictures are both reduced and enlarged.
    const int width = 1 + static_cast<int>(size % 61);
    static const fs::path everyRow = pm::fuzz::Scratch() / "work" / "every-row.jpg";
    bool made = false;
    try {
        const pm::PictureSize scaled = pm::ScalePicture(source, thumbnail, width);
        PM_FUZZ_CHECK(scaled.width == width && scaled.height >= 1);
        const pm::PictureSize written = pm::ReadJpegSize(thumbnail);
        PM_FUZZ_CHECK(written.width == scaled.width && written.height == scaled.height);
        made = true;
    } catch (const pm::Error&) {
    }
    bool madeEveryRow = false;
    try {
        pm::ScalePicture(source, everyRow, width, {pm::UnsampledRows::Decode});
        madeEveryRow = true;
    } catch (const pm::Error&) {
    }
    PM_FUZZ_CHECK(made == madeEveryRow);
    if (made) PM_FUZZ_CHECK(pm::ReadFileBytes(thumbnail) == pm::ReadFileBytes(everyRow));
    CheckOwnDecoderAgainstLibjpeg(source, width);
    CheckSharedDecodes(source, width);
    return 0;
}
