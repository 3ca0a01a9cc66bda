#pragma once
// What the new-album wizard decides: its page counter (six counts over five pages), which
// of its buttons are on, the sections it collects one after another, the pictures a folder
// gives it, and the album it makes at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace pm {

class AlbumEditor;

class WizardNavigation {
public:
    static constexpr int kPages = 5;
    static constexpr int kLastCount = 6;
    static constexpr int kSectionNamePage = 3;

    int Counter() const { return counter_; }
    // The page shown, 1 to 5: counter 6 shows the theme page, like 5.
    int Page() const { return counter_ < kPages ? counter_ : kPages; }
    // "Page 3 of 6".
    std::string CounterText() const;
    bool BackOn() const { return backOn_; }
    bool NextOn() const { return nextOn_; }
    // Which of the album's sections the pages 3 to 5 are about, from 1.
    int SectionNumber() const { return sectionNumber_; }

    void Next();
    // Back from the section name page of a later section returns to the theme page of the
    // section before it; elsewhere the counter falls by one.
    void Back();
    // "Add another section": the section name page for the next section, its name empty.
    void AnotherSection();
    // A name edit of the page shown was typed in: "Next >>" follows whether it can be taken.
    void NameTyped(bool usable) { nextOn_ = usable; }

private:
    void AfterButton();

    int counter_ = 1;
    int sectionNumber_ = 1;
    bool backOn_ = false;
    bool nextOn_ = false;
};

struct WizardSection {
    std::string name;
    std::vector<std::string> pictures{};  // full paths, in the order chosen
    int themeIndex = -1;                  // in the theme catalogue; -1 for none
};

struct WizardAnswers {
    std::string albumName;
    bool moreSections = false;  // "2 or more sections"
    // Every section collected, in order; the last one is the section the pages show.
    std::vector<WizardSection> sections{};
};

// Why the section name page cannot take name after the sections collected before it
// (their names are taken); empty when it can.
std::string WizardSectionNameRefusal(const WizardAnswers& answers, const std::string& name);

// "&Finish" is on from the theme page while the album and every section have a name.
bool CanFinish(const WizardNavigation& navigation, const WizardAnswers& answers);
// "Add another section" is there with "2 or more sections", and on where "&Finish" is.
bool CanAddAnotherSection(const WizardNavigation& navigation, const WizardAnswers& answers);

// "Select a whole folder": the "*.jpg" files (extension in any case) right in folder, not
// in its sub-folders, as full paths in name order; hidden entries left out.
std::vector<std::string> FolderPictures(const std::filesystem::path& folder);

// Makes the album: the New flow without its hint page (false when the user keeps the open
// album), the album title, and every section with its name, its pictures in order and its
// theme. The first section is shown afterwards. Throws when a section cannot be added.
bool CreateAlbumFromWizard(AlbumEditor& editor, const WizardAnswers& answers);

// Whether the section shown after the wizard still wants its pictures, so that the hint
// about adding them says something true.
bool WizardAlbumLacksPictures(const WizardAnswers& answers);

}  // namespace pm
