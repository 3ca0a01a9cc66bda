#pragma once
// What the pictures a run made into a folder were made from, kept in the cache folder, so
// that a later run (also after the album was loaded again) can tell a picture that is
// still current from one to make again. A picture is current when it was made from the
// same source path at the same width, and neither the source nor the picture changed
// since: the same size and modification time. Losing the record only costs the pictures
// it would have kept.
#include <filesystem>
#include <map>
#include <string>

namespace pm {

class MadePictures {
public:
    // The record at recordPath of the pictures in folder; none (or one that cannot be
    // read) makes nothing current.
    MadePictures(std::filesystem::path recordPath, std::filesystem::path folder);

    // Whether the picture named name in the folder is current for source at width.
    bool Current(const std::string& name, const std::filesystem::path& source, int width) const;
    // The picture named name is about to be made from source at width: the source is
    // looked at now, before it is read, so that a change while it is read shows later.
    void Planned(const std::string& name, const std::filesystem::path& source, int width);
    // The picture named name, planned, is made (a picture planned and not made is not
    // recorded).
    void Made(const std::string& name);
    // Writes the record; a record that cannot be written only costs the next run the
    // pictures it would have kept.
    void Save() const;

private:
    struct FileStamp {
        long long size = -1;
        long long modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct Entry {
        std::string source;
        int width = 0;
        FileStamp sourceStamp, pictureStamp;
    };
    static FileStamp StampOf(const std::filesystem::path& path);

    std::filesystem::path recordPath_;
    std::filesystem::path folder_;
    std::map<std::string, Entry> entries_;
};

// Where what is kept for a staging folder goes: a folder of the cache named for it.
std::filesystem::path StagingCacheDir(const std::filesystem::path& stagingFolder);

}  // namespace pm
