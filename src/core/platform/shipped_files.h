#pragma once
// The read-only files shipped in the application folder that the programs open by name.
// Paths are relative to the application folder, with "/" between their parts.
#include <string_view>
#include <vector>

namespace pm {

// One entry of the help window's "-- Navigate --" list: its caption and its page in "help".
struct HelpPageEntry {
    std::string_view caption;
    std::string_view file;
};

// The help window's page list after its title entry, in list order.
const std::vector<HelpPageEntry>& HelpWindowPages();

// The theme editor's help window's page list after its title entry; files relative to "help".
const std::vector<HelpPageEntry>& EditorHelpPages();

// The tip pages in "data/tips", in occasion order.
const std::vector<std::string_view>& TipPages();

// Every file above and the placeholders, the connection test file, the index preview
// pictures, the welcome page's pictures and "samples.htm": each once, relative paths.
std::vector<std::string_view> ShippedFiles();

}  // namespace pm
