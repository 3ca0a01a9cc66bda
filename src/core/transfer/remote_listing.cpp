/*
 * Looks for a folder in a server's listing, by parsed entry where ParseListingLine knows the
 * line's form, by its ending otherwise.
 */
#include "transfer/remote_listing.h"

#include "transfer/ftp_listing.h"

namespace pm {

bool EndsWithName(const std::string& name, const std::string& line) {
    const std::size_t found = line.find(" " + name);
    // p counts from 1 and points at the blank; 0 when absent.
    const std::size_t p = found == std::string::npos ? 0 : found + 1;
    // For "drwx Beach" and "Beach", found is 4 and p is 5, equal to 10 - 5.
    return line.size() >= name.size() && p == line.size() - name.size();
}

bool ListingShowsFolder(const std::vector<std::string>& listing, const std::string& name) {
    for (const auto& line : listing) {
        const auto entry = ParseListingLine(line);
        if (entry ? entry->isFolder && entry->name == name : EndsWithName(name, line)) return true;
    }
    return false;
}

}  // namespace pm
