#pragma once
// The checks of the pictures a list shows, kept while their files stay as they were: a
// picture asked for again costs one stat, and is read again only when the file's
// identity, size or times changed (or it came or went).
#include <filesystem>
#include <string>
#include <unordered_map>

#include "images/picture_check.h"

namespace pm {

class PictureChecks {
public:
    // CheckPictureFile(path), or what it gave before for the same file unchanged.
    const PictureCheck& Check(const std::string& path);
    // Reads path again at its next check, whatever its file says.
    void Forget(const std::string& path) { checks_.erase(path); }

    // What the file system says of a file: a file rewritten in place changes its size or
    // its times, one replaced by another its identity.
    struct FileStamp {
        bool found = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, modifiedNs = 0, changedNs = 0;
        unsigned mode = 0;
        bool operator==(const FileStamp&) const = default;
    };

private:
    struct Known {
        FileStamp stamp;
        PictureCheck check;
    };
    std::unordered_map<std::string, Known> checks_;
};

}  // namespace pm
