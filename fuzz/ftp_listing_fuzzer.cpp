// The FTP listing reader on the bytes of a LIST transfer: the lines the client makes of them,
// each line read as an entry, and the test whether a section's folder is there. An entry's
// name is the end of its line (a link's stands before " -> " and its target), and a folder
// entry is always found by its name.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "transfer/ftp_listing.h"
#include "transfer/remote_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = pm::ListingLines(pm::fuzz::Bytes(data, size));
    for (const std::string& line : lines) {
        PM_FUZZ_CHECK(!line.empty() && line.find('\n') == std::string::npos);
        const auto entry = pm::ParseListingLine(line);
        if (!entry) continue;
        std::string_view text = line;
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        PM_FUZZ_CHECK(!entry->name.empty() &&
                      (text.ends_with(entry->name) || text.find(entry->name + " -> ") != std::string_view::npos));
        if (entry->isFolder) PM_FUZZ_CHECK(pm::ListingShowsFolder(lines, entry->name));
    }
    if (!lines.empty()) (void)pm::ListingShowsFolder(lines, lines.front());
    return 0;
}
