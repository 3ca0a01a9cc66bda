#include "images/picture_checks.h"

#include <sys/stat.h>

namespace pm {
namespace {

PictureChecks::FileStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {true,
            static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino),
            static_cast<long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
            static_cast<long long>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec,
            static_cast<unsigned>(info.st_mode)};
}

}  // namespace

const PictureCheck& PictureChecks::Check(const std::string& path) {
    // The stamp is taken before the file is read: a change during the read shows as a
    // changed stamp at the next check.
    const FileStamp stamp = StampOf(path);
    auto known = checks_.find(path);
    if (known != checks_.end() && known->second.stamp == stamp) return known->second.check;
    const PictureCheck check = CheckPictureFile(path);
    if (known == checks_.end()) known = checks_.emplace(path, Known{}).first;
    known->second = {stamp, check};
    return known->second.check;
}

}  // namespace pm
