/*
 * Lists the plain files of a folder and counts, deletes or reorders them. Counting and deleting
 * both start from the same listing, read afresh at each call, so they agree on what a plain file
 * is. Patterns are matched against the file name alone, never the whole path.
 */
#include "site/staging_folder.h"

#include <algorithm>

#include <system_error>

#include "platform/file_io.h"

namespace pm {

std::vector<std::filesystem::path> PlainFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : ListFolder(folder)) {
        // With the error code, an entry that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        // A link to a folder is not a file to send; a link to a file is sent as that file.
        if (std::filesystem::is_regular_file(entry, ec)) files.push_back(entry);
    }
    return files;
}

bool MatchesFilePattern(const std::string& name, const std::string& pattern) {
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            // On a mismatch the latest star takes one more character and matching resumes after
            // it. For "aab" and "*ab" the star first takes nothing, fails at the second "a", then
            // takes one "a" and matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int GenerateUploadCount(const std::filesystem::path& mask) {
    std::string pattern = mask.filename().string();
    // "*.*" counts every file, also those without a full stop in their name.
    if (pattern == "*.*") pattern = "*";
    int count = 0;
    for (const auto& file : PlainFiles(mask.parent_path())) {
        if (MatchesFilePattern(file.filename().string(), pattern)) ++count;
    }
    return count;
}

void DeletePlainFiles(const std::filesystem::path& folder) {
    for (const auto& file : PlainFiles(folder)) {
        std::error_code ec;
        // For a link this removes the link, not the file it leads to.
        std::filesystem::remove(file, ec);
    }
}

}  // namespace pm

namespace pm {

std::vector<std::filesystem::path> PagesLast(std::vector<std::filesystem::path> files) {
    std::stable_partition(files.begin(), files.end(), [](const std::filesystem::path& file) {
        return !MatchesFilePattern(file.filename().string(), "*.html");
    });
    return files;
}

}  // namespace pm
