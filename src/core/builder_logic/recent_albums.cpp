/*
 * Keeps the list of recent albums in memory and converts it to and from a text file of one state
 * line followed by five lines per entry. Load replaces the whole list and resets the counters of
 * this run; AddOrUpdate and Touch then change what FileText puts in the state line. The next Load
 * reads that line to decide whether the welcome page has to be written again.
 */
#include "builder_logic/recent_albums.h"

#include <algorithm>
#include <system_error>

#include "platform/app_paths.h"
#include "platform/clock.h"
#include "platform/file_io.h"
#include "platform/text_codec.h"
#include "platform/text_format.h"

namespace pm {
namespace fs = std::filesystem;

namespace {

// The lines of the text, without the control characters that no entry holds on purpose.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            // The last line has no line break after it. Text that does end in a break leaves the
            // loop at its condition, so no extra empty line is added.
            lines.push_back(DropControlCharacters(text.substr(start)));
            break;
        }
        lines.push_back(DropControlCharacters(text.substr(start, end - start)));
        start = end + 1;
        // "\r\n" counts as one break: without this skip "a\r\nb" would give an empty line between
        // "a" and "b" and shift every later field.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

}  // namespace

fs::path RecentAlbums::DefaultFile() { return AppDir() / "data" / "history.data"; }

bool RecentAlbums::Load(const fs::path& file, const fs::path& welcomePage) {
    entries_.clear();
    addedThisRun_ = 0;
    albumtouched_ = false;
    auto bytes = ReadFileBytes(file);
    bool writePage = true;
    if (bytes) {
        std::vector<std::string> lines = SplitLines(DecodeFileText(*bytes));
        std::string state = lines.empty() ? std::string() : lines.front();
        for (std::size_t i = 1; i < lines.size(); i += 5) {
            auto line = [&](std::size_t k) { return i + k < lines.size() ? lines[i + k] : std::string(); };
            entries_.push_back({line(0), line(1), line(2), line(3), line(4)});
        }
        // New entries are appended, so the surplus is cut from the front, where the oldest ones
        // stand.
        if (entries_.size() > kMaxEntries)
            entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
        writePage = !(state == "0" && FileExists(welcomePage));
    }
    return writePage;
}

void RecentAlbums::AddOrUpdate(const std::string& title, const std::string& path, int sectionCount, int pictureCount,
                               std::time_t today) {
    std::string date = ShortDateText(today);
    // Paths are compared as exact text, so two spellings of the same file make two entries.
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const RecentAlbum& e) { return e.filePath == path; });
    if (it != entries_.end()) {
        it->title = title;
        it->sectionCount = IntText(sectionCount);
        it->pictureCount = IntText(pictureCount);
        it->lastOpened = date;
        return;
    }
    if (entries_.size() >= kMaxEntries) entries_.erase(entries_.begin());
    entries_.push_back({title, path, IntText(sectionCount), IntText(pictureCount), date});
    ++addedThisRun_;
}

std::string RecentAlbums::FileText() const {
    std::vector<std::string> lines;
    // "0" tells the next start that the page on disk still shows this list. Counting the
    // entries added, rather than the change in length, stays right once a full list drops
    // its oldest entry.
    lines.push_back(albumtouched_ ? "9999" : IntText(static_cast<std::int64_t>(addedThisRun_)));
    for (const RecentAlbum& e : entries_) {
        lines.push_back(e.title);
        lines.push_back(e.filePath);
        lines.push_back(e.sectionCount);
        lines.push_back(e.pictureCount);
        lines.push_back(e.lastOpened);
    }
    return JoinLinesCrlf(lines);
}

void RecentAlbums::Save(const fs::path& file) const {
    CreateFolders(file.parent_path());
    WriteFileAtomic(file, FileText());
}

}  // namespace pm
