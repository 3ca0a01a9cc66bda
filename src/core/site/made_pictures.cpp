/*
 * Remembers which pictures in a folder were made from which source, at what width, so that
 * unchanged ones need not be made again. The constructor reads the record, Current compares an
 * entry with the files on disk, and Save writes the record back. For a new picture Planned must
 * come before it is made and Made after it. A lost or unreadable record costs only repeated work.
 */
#include "site/made_pictures.h"

#include <sys/stat.h>

#include <sstream>
#include <system_error>

#include "platform/app_paths.h"
#include "platform/content_hash.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace pm {
namespace {

// The first line of a record; a record of another form is not read.
constexpr const char* kRecordHeading = "made pictures 1";

}  // namespace

// Size and time of the file, following links. A missing file or one that is not regular gives the
// empty stamp, which callers recognize by its negative size.
MadePictures::FileStamp MadePictures::StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // Time is one count of nanoseconds: 2 s and 5 ns become 2000000005, so two writes within a
    // second can still differ.
    return {static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::filesystem::path StagingCacheDir(const std::filesystem::path& stagingFolder) {
    std::error_code ec;
    // Resolving links and relative parts gives one folder the same cache however its path is
    // spelled; if that fails, the path is used as given.
    const std::filesystem::path folder = std::filesystem::weakly_canonical(stagingFolder, ec);
    return CacheDir() / "staged" / ContentHash((ec ? stagingFolder : folder).string()).substr(0, 32);
}

MadePictures::MadePictures(std::filesystem::path recordPath, std::filesystem::path folder)
    : recordPath_(std::move(recordPath)), folder_(std::move(folder)) {
    const std::optional<std::string> text = ReadFileBytes(recordPath_);
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    if (!std::getline(lines, line) || line != kRecordHeading) return;
    // name, width, the two stamps, then the source path to the end of the line.
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name;
        Entry entry;
        if (!std::getline(fields, name, '\t')) continue;
        fields >> entry.width >> entry.sourceStamp.size >> entry.sourceStamp.modifiedNs >> entry.pictureStamp.size >>
            entry.pictureStamp.modifiedNs;
        // Reading the numbers stops at the tab, which is taken here; the rest of the line is the
        // source, so it may hold spaces and tabs. A damaged line is skipped alone.
        if (!fields || fields.get() != '\t' || !std::getline(fields, entry.source)) continue;
        entries_[name] = std::move(entry);
    }
}

bool MadePictures::Current(const std::string& name, const std::filesystem::path& source, int width) const {
    const auto found = entries_.find(name);
    if (found == entries_.end()) return false;
    const Entry& entry = found->second;
    // Negative sizes are refused because two empty stamps would be equal, and a missing file would
    // pass as current.
    return entry.source == source.string() && entry.width == width && entry.sourceStamp.size >= 0 &&
           entry.sourceStamp == StampOf(source) && entry.pictureStamp.size >= 0 &&
           entry.pictureStamp == StampOf(folder_ / name);
}

void MadePictures::Planned(const std::string& name, const std::filesystem::path& source, int width) {
    // The source is stamped before the work, so a change made meanwhile shows as a difference
    // later. The picture's stamp stays empty until Made, which keeps an unfinished picture from
    // being current or saved.
    entries_[name] = {source.string(), width, StampOf(source), {}};
}

void MadePictures::Made(const std::string& name) {
    const auto found = entries_.find(name);
    if (found != entries_.end()) found->second.pictureStamp = StampOf(folder_ / name);
}

void MadePictures::Save() const {
    std::string text = std::string(kRecordHeading) + "\n";
    for (const auto& [name, entry] : entries_) {
        // A name or a path that would break its line is not recorded: its picture is made again.
        if (name.find_first_of("\t\n") != std::string::npos || entry.source.find('\n') != std::string::npos ||
            entry.pictureStamp.size < 0)
            continue;
        // The order and separators must match what the constructor reads; another form needs
        // another heading, or old records would be misread.
        text += name + "\t" + std::to_string(entry.width) + " " + std::to_string(entry.sourceStamp.size) + " " +
                std::to_string(entry.sourceStamp.modifiedNs) + " " + std::to_string(entry.pictureStamp.size) + " " +
                std::to_string(entry.pictureStamp.modifiedNs) + "\t" + entry.source + "\n";
    }
    std::error_code ec;
    std::filesystem::create_directories(recordPath_.parent_path(), ec);
    try {
        WriteFileAtomic(recordPath_, text, DiskSync::NoWait);
    } catch (const Error&) {
    }
}

}  // namespace pm
