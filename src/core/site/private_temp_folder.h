#pragma once
// A folder of one's own inside the temporary folder, removed with its content at the end.
#include <filesystem>

namespace pm {

class PrivateTempFolder {
public:
    // Makes a new folder that only this user may enter (mode 0700) inside parent.
    // Throws pm::Error when it cannot be made.
    explicit PrivateTempFolder(const std::filesystem::path& parent);
    ~PrivateTempFolder();
    PrivateTempFolder(const PrivateTempFolder&) = delete;
    PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pm
