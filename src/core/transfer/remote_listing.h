#pragma once
// Whether the album root on the server holds a section's folder already.
#include <string>
#include <vector>

namespace pm {

// Whether line ends with a blank and name, that being the first occurrence of blank and
// name in the line, or consists of name alone.
bool EndsWithName(const std::string& name, const std::string& line);

// Whether the detailed listing shows the folder name. Lines of a known form are compared
// by their entry, so that a folder "Summer Holiday" or an owner called "Holiday" does not
// pass for a folder "Holiday"; a line of no known form falls back to EndsWithName.
bool ListingShowsFolder(const std::vector<std::string>& listing, const std::string& name);

}  // namespace pm
