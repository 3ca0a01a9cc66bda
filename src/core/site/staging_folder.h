#pragma once
// The plain files of a staging folder: what is sent from it, and how many.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// The plain files directly in folder (no folders, no hidden entries), sorted by name.
std::vector<std::filesystem::path> PlainFiles(const std::filesystem::path& folder);

// files with the pages ("*.html") moved to the end, each part in its order: sent in this
// order, a site never holds a page that links to a picture not sent yet.
std::vector<std::filesystem::path> PagesLast(std::vector<std::filesystem::path> files);

// The number of plain files that match mask, a folder followed by a file pattern such
// as "*.*" or "*.html" ("*" and "?" wildcards); 0 when there is none.
int GenerateUploadCount(const std::filesystem::path& mask);

// Deletes every plain file directly in folder; sub-folders stay, and a file that cannot
// be deleted is skipped.
void DeletePlainFiles(const std::filesystem::path& folder);

// Whether name matches pattern, "*" standing for any run of characters and "?" for one.
bool MatchesFilePattern(const std::string& name, const std::string& pattern);

}  // namespace pm
