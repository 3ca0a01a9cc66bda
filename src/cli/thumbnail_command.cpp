// pelmora-cli thumbnail SRC WIDTH DEST: one thumbnail, as a build makes it.
#include <charconv>
#include <cstdio>

#include "cli/commands.h"
#include "images/jpeg_reader.h"
#include "images/thumbnail.h"

namespace pm::cli {
namespace {

int ParseWidth(const std::string& text) {
    int width = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, width);
    if (text.empty() || error != std::errc() || last != end)
        throw UsageException("WIDTH must be a whole number of pixels, not \"" + text + "\"");
    if (width < 1) throw UsageException("WIDTH must be at least 1 pixel, not \"" + text + "\"");
    return width;
}

int Run(std::vector<std::string>& args) {
    ExpectArguments(args, 3);
    const int width = ParseWidth(args[1]);
    GenerateThumbnail(width, args[0], args[2]);
    const PictureSize written = ReadJpegSize(args[2]);
    std::printf("%dx%d\n", written.width, written.height);
    return 0;
}

const Registration registration{{"thumbnail", "SRC WIDTH DEST", Run}};

}  // namespace
}  // namespace pm::cli
