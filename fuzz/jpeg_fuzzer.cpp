// The JPEG reader and the thumbnailer on the bytes of a picture file: its header, then a
// thumbnail written to the scratch folder, which must be a JPEG of the size reported, and
// the same file, or the same refusal, as libjpeg decoding every row gives (the thumbnailer
// takes most files through a decoder of its own). A picture refused with pm::Error is a
// result like any other; anything else is a finding.
#include <filesystem>

#include "fuzz_support.h"
#include "images/jpeg_reader.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "platform/file_io.h"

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
        const pm::PictureSize size = pm::ScalePicture(source, thumbnail, width);
        PM_FUZZ_CHECK(size.width == width && size.height >= 1);
        const pm::PictureSize written = pm::ReadJpegSize(thumbnail);
        PM_FUZZ_CHECK(written.width == size.width && written.height == size.height);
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
    return 0;
}
