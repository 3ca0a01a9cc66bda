#pragma once
// The albums opened or saved before, kept in the application folder's "data/history.data".
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

struct RecentAlbum {
    std::string title;
    std::string filePath;  // the key of the entry
    std::string sectionCount;
    std::string pictureCount;
    std::string lastOpened;  // short date
};

class RecentAlbums {
public:
    static constexpr std::size_t kMaxEntries = 49;

    // The file in use: AppDir()/data/history.data.
    static std::filesystem::path DefaultFile();

    // Reads the list (a missing file gives an empty list; a file that breaks off inside an
    // entry gives empty texts; a file of more than 49 entries keeps its last 49). Returns
    // whether the welcome page must be written again: no file, a state line other than "0",
    // or no page on disk (welcomePage).
    bool Load(const std::filesystem::path& file, const std::filesystem::path& welcomePage);

    // Updates the entry of path in place (title, counts, today's date), or appends one; a
    // full list drops its oldest entry first.
    void AddOrUpdate(const std::string& title, const std::string& path, int sectionCount, int pictureCount,
                     std::time_t today);

    // Marks that an album was opened, or saved with the Save command, during this run.
    void Touch() { albumtouched_ = true; }
    bool Touched() const { return albumtouched_; }

    // The file's text: the state line, then five lines an entry.
    std::string FileText() const;
    // Writes FileText() atomically; throws pm::Error when it cannot be written.
    void Save(const std::filesystem::path& file) const;

    const std::vector<RecentAlbum>& Entries() const { return entries_; }

private:
    std::vector<RecentAlbum> entries_;
    std::size_t addedThisRun_ = 0;
    bool albumtouched_ = false;
};

}  // namespace pm
