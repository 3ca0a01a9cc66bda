/*
 * Holds the wizard's rules apart from its window. The navigation turns a counter into button
 * states, CanFinish combines the page with the typed names, and the finished answers are played
 * into the editor through the same calls that build an album by hand.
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
    --counter_;
    AfterButton();
}

// Count 1 turns Back off. Count 5 still allows Next, which leads to count 6, where Next goes off.
void WizardNavigation::AfterButton() {
    backOn_ = counter_ >= 2;
    nextOn_ = counter_ <= kPages;
}

bool CanFinish(const WizardNavigation& navigation, const WizardAnswers& answers) {
    // Page() stops at 5, so counts 5 and 6 both pass.
    return navigation.Page() == WizardNavigation::kPages && !answers.albumName.empty() && !answers.sectionName.empty();
}

std::vector<std::string> FolderPictures(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const std::filesystem::path& entry : ListFolder(folder)) {
        std::string ext = entry.extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // With an error code, an entry that cannot be examined is skipped instead of throwing.
        std::error_code ec;
        if (ext == ".jpg" && std::filesystem::is_regular_file(entry, ec)) found.push_back(entry.string());
    }
    return found;
}

bool CreateAlbumFromWizard(AlbumEditor& editor, const WizardAnswers& answers) {
    if (!editor.NewAlbum()) return false;
    editor.SetAlbumTitle(answers.albumName);
    if (!editor.AddNamedSection(answers.sectionName))
        throw Error("The section \"" + answers.sectionName + "\" could not be added.");
    editor.AddChosenPictures(answers.pictures);
    // The theme goes in through the views, so it must be set before the commit below.
    editor.views.themeIndex = answers.themeIndex;
    // The commit stores the pictures and the theme into the section.
    editor.PreserveCurrentData();
    return true;
}

}  // namespace pm
