#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <string_view>

namespace pm::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Writes text to a file, making its folders.
void WriteText(const std::filesystem::path& path, std::string_view text);
// The file's bytes; fails the test when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

}  // namespace pm::test
