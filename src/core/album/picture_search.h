#pragma once
// Finding the pictures of a folder tree.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// Every "*.jpg" file (extension in any case) in folder and its sub-folders at any depth,
// as folder + relative path, in name order; hidden entries are left out.
std::vector<std::string> FindJpegFiles(const std::filesystem::path& folder);

}  // namespace pm
