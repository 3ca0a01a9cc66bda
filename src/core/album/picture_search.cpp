#include "album/picture_search.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace pm {

namespace {

bool HasJpgExtension(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".jpg";
}

}  // namespace

std::vector<std::string> FindJpegFiles(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return {};
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (!name.empty() && name.front() == '.') {
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec) && HasJpgExtension(p)) found.push_back(p.lexically_relative(folder));
    }
    // Name order, so that every run and every file system adds a folder alike.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    paths.reserve(found.size());
    for (const fs::path& rel : found) paths.push_back((folder / rel).string());
    return paths;
}

}  // namespace pm
