/*
 * Keeps the wizard's page and button state apart from the answers, and turns the finished answers
 * into an album. WizardNavigation moves a counter and resets the buttons after each move; the name
 * checks then decide whether the user may finish or add another section. CreateAlbumFromWizard
 * replays the answers through the editor's own operations, section by section, so each section has
 * to be committed before the next one is added.
 */
#include "builder_logic/new_album_wizard.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "builder_logic/album_editing.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/text_format.h"

namespace pm {

std::string WizardNavigation::CounterText() const { return "Page " + IntText(counter_) + " of " + IntText(kLastCount); }

void WizardNavigation::Next() {
    ++counter_;
    AfterButton();
}

void WizardNavigation::Back() {
    if (counter_ == kSectionNamePage && sectionNumber_ > 1) {
        --sectionNumber_;
        // Goes to count 5, not 6: Back from the name page of section 2 shows section 1 at "Page 5
        // of 6" with Next still on.
        counter_ = kPages;
    } else {
        --counter_;
    }
    AfterButton();
}

void WizardNavigation::AnotherSection() {
    ++sectionNumber_;
    counter_ = kSectionNamePage;
    AfterButton();
    nextOn_ = false;  // the new section's name is still to be typed
}

void WizardNavigation::AfterButton() {
    backOn_ = counter_ >= 2;
    // At count 5 Next is still on and leads to 6, which shows the same page; there it goes off.
    // Next() itself has no upper limit, so this flag is what stops the counter.
    nextOn_ = counter_ <= kPages;
}

std::string WizardSectionNameRefusal(const WizardAnswers& answers, const std::string& name) {
    std::vector<std::string> taken;
    // Leaves out the last section, the one being named, as its own name would otherwise count as
    // taken. Writing i + 1 on the left keeps the test right for an empty list, where size() - 1
    // would wrap around.
    for (std::size_t i = 0; i + 1 < answers.sections.size(); ++i) taken.push_back(answers.sections[i].name);
    return NewSectionNameRefusal(taken, name);
}

bool CanFinish(const WizardNavigation& navigation, const WizardAnswers& answers) {
    if (navigation.Page() != WizardNavigation::kPages || answers.albumName.empty() || answers.sections.empty())
        return false;
    const WizardSection& shown = answers.sections.back();
    return !shown.name.empty() && WizardSectionNameRefusal(answers, shown.name).empty();
}

bool CanAddAnotherSection(const WizardNavigation& navigation, const WizardAnswers& answers) {
    return answers.moreSections && CanFinish(navigation, answers);
}

std::vector<std::string> FolderPictures(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const std::filesystem::path& entry : ListFolder(folder)) {
        std::string ext = entry.extension().string();
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // With the error code, an entry that cannot be examined is left out instead of throwing.
        // The file test also drops a folder named like "x.jpg".
        std::error_code ec;
        if (ext == ".jpg" && std::filesystem::is_regular_file(entry, ec)) found.push_back(entry.string());
    }
    return found;
}

bool CreateAlbumFromWizard(AlbumEditor& editor, const WizardAnswers& answers) {
    // The album the wizard makes is not empty: the new album's hint would say it is.
    if (!editor.NewAlbum(NewAlbumHint::None)) return false;
    editor.SetAlbumTitle(answers.albumName);
    for (const WizardSection& section : answers.sections) {
        // The new album has already replaced the old one here, so the throw leaves it open with
        // the sections added so far.
        if (!editor.AddNamedSection(section.name))
            throw Error("The section \"" + section.name + "\" could not be added.");
        editor.AddChosenPictures(section.pictures);
        editor.views.themeIndex = section.themeIndex;
        // The commit stores the pictures and the theme into the section.
        editor.PreserveCurrentData();
    }
    // The loop leaves the last section current, so the first one is selected again.
    if (!answers.sections.empty()) editor.SelectNode(0);
    return true;
}

bool WizardAlbumLacksPictures(const WizardAnswers& answers) {
    // Looks at the first section because that is the one CreateAlbumFromWizard leaves selected.
    return !answers.sections.empty() && answers.sections.front().pictures.empty();
}

}  // namespace pm
