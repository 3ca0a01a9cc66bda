#pragma once
// Reading the lines of a detailed folder listing (LIST).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

struct FtpListingEntry {
    std::string name;
    bool isFolder = false;
    // The size in bytes the line gives for a file; nullopt for a folder or a size that
    // is no plain number.
    std::optional<std::uint64_t> size;
};

// The entry a listing line describes: a Unix-style line (permissions, links, owner, a
// group or none, size, then "Jan 4 00:01", "Jan 4 2026" or "2027-01-04 00:01", then the
// name, spaces inside it kept; a link's "name -> target" gives the name) or a
// Windows-style line (date, time, "<DIR>" or size, then the name). nullopt for a line of
// neither form, such as "total 12".
std::optional<FtpListingEntry> ParseListingLine(std::string_view line);

// A Unix-style line that ParseListingLine reads back as entry (a file of unknown size shows
// "-" for it), for clients whose servers list folders in another form. A name that starts or
// ends with a blank does not come back whole.
std::string UnixListingLine(const FtpListingEntry& entry);

// The lines of a listing's bytes as the server sent them: split at each LF, one CR before
// it dropped, empty lines left out.
std::vector<std::string> ListingLines(std::string_view data);

// True when one of the lines lists a folder named exactly name.
bool ListingHasFolder(const std::vector<std::string>& lines, std::string_view name);

}  // namespace pm
