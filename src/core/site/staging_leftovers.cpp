/*
 * Finds the files in a section's staging folder that carry a build's names but that the section as
 * it now stands no longer produces, and deletes them. Each plain file is judged by its name alone,
 * against the page names of the current paging and the number of pictures.
 */
#include "site/staging_leftovers.h"

#include <optional>
#include <set>
#include <string>
#include <system_error>

#include "pages/page_names.h"
#include "pages/section_paging.h"
#include "platform/error.h"
#include "site/staging_folder.h"

namespace pm {
namespace {

// The number of name when it is prefix + a decimal without leading zeros + suffix.
std::optional<long long> NumberBetween(const std::string& name, const std::string& prefix, const std::string& suffix) {
    // The strict size test leaves room for at least one digit and keeps prefix and suffix from
    // overlapping.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // "p07.html" is therefore not taken for page 7, while a single "0" passes.
    if (digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsLeftover(const Section& section, const std::string& name, const std::set<std::string>& pages) {
    const auto pictures = static_cast<long long>(section.pictures.size());
    if (name == PageFileName(1)) return !pages.contains(name);
    // The first page is handled above under its own name, so "p1.html" is no build's page and
    // stays.
    if (const auto page = NumberBetween(name, "p", ".html")) return *page >= 2 && !pages.contains(name);
    // Pictures count from 0: with 10 pictures "9-t.jpg" stays and "10-t.jpg" is a leftover.
    if (const auto thumbnail = NumberBetween(name, "", "-t.jpg")) return *thumbnail >= pictures;
    if (const auto copy = NumberBetween(name, "p", ".jpg")) return section.thumbnailsOnly || *copy >= pictures;
    return false;
}

}  // namespace

std::vector<std::filesystem::path> StagingLeftovers(const Section& section, const std::filesystem::path& folder) {
    std::set<std::string> pages;
    for (const PageSpan& span : SectionPageSpans(static_cast<int>(section.pictures.size()), section.thumbnailsPerPage))
        pages.insert(PageFileName(span.pageNumber));
    std::vector<std::filesystem::path> leftovers;
    for (const auto& file : PlainFiles(folder)) {
        if (IsLeftover(section, file.filename().string(), pages)) leftovers.push_back(file);
    }
    return leftovers;
}

void RemoveStagingLeftovers(const Section& section, const std::filesystem::path& folder) {
    for (const auto& file : StagingLeftovers(section, folder)) {
        std::error_code ec;
        // A file already gone by now sets no error; after a real failure the files deleted before
        // it stay deleted.
        std::filesystem::remove(file, ec);
        if (ec) throw Error("Cannot delete the file " + file.string() + ": " + ec.message());
    }
}

}  // namespace pm
