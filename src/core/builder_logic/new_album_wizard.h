#pragma once
// What the new-album wizard decides: its page counter (six counts over five pages), which
// of its buttons are on, the pictures a folder gives it, and the album it makes at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class AlbumEditor;

class WizardNavigation {
public:
    static constexpr int kPages = 5;
    static constexpr int kLastCount = 6;

    int Counter() const { return counter_; }
    // The page shown, 1 to 5: counter 6 shows the theme page, like 5.
    int Page() const { return counter_ < kPages ? counter_ : kPages; }
    // "Page 3 of 6".
    std::string CounterText() const;
    bool BackOn() const { return backOn_; }
    bool NextOn() const { return nextOn_; }

    void Next();
    void Back();
    // A name edit of the page shown was typed in: "Next >>" follows whether it is empty.
    void NameTyped(const std::string& text) { nextOn_ = !text.empty(); }

private:
    void AfterButton();

    int counter_ = 1;
    bool backOn_ = false;
    bool nextOn_ = false;
};

struct WizardAnswers {
    std::string albumName;
    bool moreSections = false;  // "2 or more sections"
    std::string sectionName;
    std::vector<std::string> pictures{};  // full paths, in the order chosen
    int themeIndex = -1;                  // in the theme catalogue; -1 for none
};

// "&Finish" is on from the theme page while both names are filled in.
bool CanFinish(const WizardNavigation& navigation, const WizardAnswers& answers);

// "Select a whole folder": the "*.jpg" files (extension in any case) right in folder, not
// in its sub-folders, as full paths in name order; hidden entries left out.
std::vector<std::string> FolderPictures(const std::filesystem::path& folder);

// The hint shown after finishing with "2 or more sections".
inline constexpr const char* kMoreSectionsHint =
    "Your album has its first section. Add the others with the Add Section button.";

// Makes the album: the New flow (false when the user keeps the open album), the album
// title, the section with its name, its pictures in order and its theme; the section is
// current and committed afterwards. Throws when the section cannot be added.
bool CreateAlbumFromWizard(AlbumEditor& editor, const WizardAnswers& answers);

}  // namespace pm
