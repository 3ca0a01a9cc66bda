// The text codec and the file addresses on any bytes: what a file's bytes decode to is UTF-8,
// what a page is written in is ASCII, prefixes stay whole characters, line breaks survive
// their encoding in album values, and a path survives its file address.
#include <filesystem>
#include <string>

#include "album/album_file.h"
#include "fuzz_support.h"
#include "platform/file_address.h"
#include "platform/text_codec.h"

namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// CR LF, CR and LF each as one "\n".
std::string UnixLineBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = pm::fuzz::Bytes(data, size);

    const std::string text = pm::DecodeFileText(bytes);
    PM_FUZZ_CHECK(pm::IsValidUtf8(text));
    if (pm::IsValidUtf8(bytes) && !bytes.starts_with("\xEF\xBB\xBF")) PM_FUZZ_CHECK(text == bytes);
    PM_FUZZ_CHECK(pm::IsValidUtf8(pm::Windows1252ToUtf8(bytes)));
    PM_FUZZ_CHECK(IsAscii(pm::HtmlAscii(bytes)));

    const std::size_t length = pm::Utf8Length(text);
    const std::string half = pm::Utf8Prefix(text, length / 2);
    PM_FUZZ_CHECK(pm::IsValidUtf8(half) && text.starts_with(half) && pm::Utf8Length(half) == length / 2);

    if (text.find("\xE2\x80\xA8") == std::string::npos)
        PM_FUZZ_CHECK_EQ(pm::DecodeLineBreaks(pm::EncodeLineBreaks(text)), UnixLineBreaks(text));

    PM_FUZZ_CHECK(pm::PercentDecode(bytes).size() <= bytes.size());
    const std::filesystem::path path = pm::FileURLToPath(bytes);
    // The address of a file; the root folder's "file:///" is too short to be one.
    if (path.is_absolute() && path.has_filename())
        PM_FUZZ_CHECK_EQ(pm::FileURLToPath(pm::PathToFileURL(path)).string(), path.string());
    return 0;
}
