// The reader of WebDAV folder listings on a PROPFIND answer: the first line of the input is
// the folder's path, the rest the multistatus document. Every entry of the folder has a name
// that is one path segment (no "/", no "." or ".."), a folder has no size, and the listing line
// written for an entry reads back as that entry where its name has no blank at either end.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/error.h"
#include "transfer/dav_multistatus.h"
#include "transfer/ftp_listing.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = pm::fuzz::Bytes(data, size);
    const std::size_t lineEnd = input.find('\n');
    const std::string folder = "/" + std::string(input.substr(0, lineEnd));
    const std::string_view body = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
    std::vector<pm::DavResource> resources;
    try {
        resources = pm::ReadMultistatus(body);
    } catch (const pm::Error&) {
        return 0;
    }
    for (const pm::FtpListingEntry& entry : pm::FolderEntries(resources, folder)) {
        PM_FUZZ_CHECK(!entry.name.empty() && entry.name.find('/') == std::string::npos);
        PM_FUZZ_CHECK(entry.name != "." && entry.name != "..");
        if (entry.isFolder) PM_FUZZ_CHECK(!entry.size);
        if (IsBlank(entry.name.front()) || IsBlank(entry.name.back())) continue;
        const auto read = pm::ParseListingLine(pm::UnixListingLine(entry));
        PM_FUZZ_CHECK(read && read->name == entry.name && read->isFolder == entry.isFolder && read->size == entry.size);
    }
    (void)pm::FolderItself(resources, folder);
    return 0;
}
