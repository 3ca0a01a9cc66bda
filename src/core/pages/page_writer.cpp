/*
 * Turns page lines into the bytes of a file and keeps user text from adding lines of its own.
 */
#include "pages/page_writer.h"

#include "platform/file_io.h"
#include "platform/text_codec.h"

namespace pm {

void WritePageLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    WriteFileAtomic(file, HtmlAscii(JoinLinesCrlf(lines)));
}

std::string OneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // Steps over the LF of a pair, so "a\r\nb" becomes "a b" with one space, not two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else if (c == '\n') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace pm
