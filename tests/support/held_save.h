#pragma once
// A save of a file that is still running, as another writer of the same file sees it: the
// lock on the file's temporary name is held, so a writer that comes to that file waits
// until the save is let go. Lets a test keep a worker inside one picture without timing.
#include <filesystem>

namespace pm::test {

class HeldSave {
public:
    // Holds the save of file, whose folder must exist.
    explicit HeldSave(const std::filesystem::path& file);
    ~HeldSave();  // lets go
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    // Returns once a writer of the file has come to it and waits; false when none came
    // within a minute.
    bool AwaitWriter();
    // Lets a waiting writer go on: the held temporary file is removed and its lock ends.
    void Release();

private:
    std::filesystem::path temp_;
    int fd_ = -1;
    int watch_ = -1;  // the inotify descriptor watching temp_ for opens
};

}  // namespace pm::test
