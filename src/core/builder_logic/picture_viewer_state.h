#pragma once
// What the picture viewer shows: the list it was opened with, the position of the picture
// shown, the caption, which of "Previous" and "Next" are available, and the size and date
// lines of the file.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// The "File Size:" and "File Date:" texts of a picture file: SizeText of its length and
// its last change in the locale's short date and long time, or "...." for both when the
// file does not exist.
struct PictureFileFacts {
    bool exists = false;
    std::string sizeText = "....";
    std::string dateText = "....";
};
PictureFileFacts ReadPictureFileFacts(const std::filesystem::path& file);

class PictureViewerState {
public:
    // pictures holds at least one path.
    explicit PictureViewerState(std::vector<std::string> pictures);

    const std::vector<std::string>& Pictures() const { return pictures_; }
    int Position() const { return position_; }
    int Count() const { return static_cast<int>(pictures_.size()); }
    const std::string& Current() const { return pictures_[static_cast<std::size_t>(position_)]; }

    // "Image Viewer [3 of 12]".
    std::string Caption() const;
    bool CanGoBack() const { return position_ > 0; }
    bool CanGoForward() const { return position_ + 1 < Count(); }

    void Previous();
    void Next();
    // An entry chosen in the drop-down list.
    void Choose(int index);

private:
    std::vector<std::string> pictures_;
    int position_ = 0;
};

}  // namespace pm
