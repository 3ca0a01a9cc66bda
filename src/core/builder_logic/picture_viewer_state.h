#pragma once
// What the picture viewer shows: the list it was opened with, the position of the picture
// shown, the caption, which of "Previous" and "Next" are available, the size and date
// lines of the file, and the picture's own caption and date taken.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

// The "File Size:" and "File Date:" texts of a picture file: SizeText of its length and
// its last change in the locale's short date and long time, or "...." for both when the
// file does not exist; and the "Date Taken:" text, the date the photo says it was taken
// in the same form, empty when it says none ("...." when there is no file).
struct PictureFileFacts {
    bool exists = false;
    std::string sizeText = "....";
    std::string dateText = "....";
    std::string dateTakenText = "....";
};
PictureFileFacts ReadPictureFileFacts(const std::filesystem::path& file);

class PictureViewerState {
public:
    // pictures holds at least one path; captions holds their captions (fewer: none).
    explicit PictureViewerState(std::vector<std::string> pictures, std::vector<std::string> captions = {});

    const std::vector<std::string>& Pictures() const { return pictures_; }
    int Position() const { return position_; }
    int Count() const { return static_cast<int>(pictures_.size()); }
    const std::string& Current() const { return pictures_[static_cast<std::size_t>(position_)]; }
    // The caption of the picture shown; empty when it has none.
    const std::string& CurrentCaption() const;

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
    std::vector<std::string> captions_;
    int position_ = 0;
};

}  // namespace pm
