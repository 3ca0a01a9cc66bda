// pelmora-cli thumbnail SRC WIDTH DEST: one thumbnail, as a build makes it.
#include <charconv>

#include "cli/commands.h"
#include "images/jpeg_reader.h"
#include "images/thumbnail.h"

namespace pm::cli {
namespace {

// from_chars accepts no leading blank or plus sign, and stopping before end rejects a text such as
// "120px". A number too large for int sets error; a negative one parses and is refused by the
// check for at least 1.
int ParseWidth(const std::string& text) {
    int width = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, width);
    if (text.empty() || error != std::errc() || last != end)
        throw UsageException("WIDTH must be a whole number of pixels, not \"" + text + "\"");
    if (width < 1) throw UsageException("WIDTH must be at least 1 pixel, not \"" + text + "\"");
    return width;
}

}  // namespace

int RunThumbnailCommand(const Invocation& call) {
    // Parsed first, so that a bad width fails before anything is written.
    const int width = ParseWidth(call.args.Word(1));
    GenerateThumbnail(width, call.args.Word(0), call.args.Word(2));
    // Read back from the written file, so the printed size is the real one and not the width asked
    // for.
    const PictureSize written = ReadJpegSize(call.args.Word(2));
    call.Print(std::to_string(written.width) + "x" + std::to_string(written.height));
    return 0;
}

}  // namespace pm::cli
