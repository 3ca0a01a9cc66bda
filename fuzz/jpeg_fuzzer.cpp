// The JPEG reader and the thumbnailer on the bytes of a picture file: its header, then a
// thumbnail written to the scratch folder, which must be a JPEG of the size reported. A
// picture refused with pm::Error is a result like any other; anything else is a finding.
#include <filesystem>

#include "fuzz_support.h"
#include "images/jpeg_reader.h"
#include "images/thumbnail.h"
#include "platform/error.h"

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
    try {
        const pm::PictureSize made = pm::ScalePicture(source, thumbnail, width);
        PM_FUZZ_CHECK(made.width == width && made.height >= 1);
        const pm::PictureSize written = pm::ReadJpegSize(thumbnail);
        PM_FUZZ_CHECK(written.width == made.width && written.height == made.height);
    } catch (const pm::Error&) {
    }
    return 0;
}
