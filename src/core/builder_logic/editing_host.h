#pragma once
// What the editing operations ask of the world around them: questions, file choices,
// hint pages and the recent-albums list. The window answers with dialogs; tests answer
// from a script.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "album/album.h"
#include "builder_logic/tip_occasions.h"

namespace pm {

struct MetaTag {
    std::string name;
    std::string content;
};

// Why a name typed into a dialog cannot be taken; empty when it can.
using NameRefusal = std::function<std::string(const std::string& name)>;

// Optional website details for a new album (the "UseDefaultFTP" preference).
struct NewAlbumDefaults {
    bool useDefaults = false;
    WebsiteDetails details;
};

class EditingHost {
public:
    virtual ~EditingHost() = default;

    // A warning with Yes and No; true for Yes.
    virtual bool Confirm(const std::string& text) = 0;
    // A message with an OK button.
    virtual void Inform(const std::string& text) = 0;
    // A line in the status bar, for what a command left out without stopping.
    virtual void ShowStatus(const std::string& text) = 0;

    // The new-section dialog: the name typed, trailing blanks removed; empty when cancelled.
    // A name refused by refusal is not given back: the dialog says why and stays open.
    virtual std::string AskNewSectionName(const NameRefusal& refusal) = 0;
    // The meta-tag dialog: empty name and content when cancelled.
    virtual MetaTag AskMetaTag() = 0;
    // "Select images for this section": the chosen files in the order returned; none when cancelled.
    virtual std::vector<std::string> ChoosePictures() = 0;
    // The choose-directory dialog without its "New Directory" button: the folder ending in
    // the separator, or empty when cancelled.
    virtual std::string ChooseFolder() = 0;
    // A picture file for the index picture; empty when cancelled.
    virtual std::string ChooseIndexPicture() = 0;
    // "Select album to load", starting in startFolder; empty when cancelled.
    virtual std::string ChooseAlbumToOpen(const std::filesystem::path& startFolder) = 0;
    // The save dialog for albums; startFolder empty means "wherever it was last".
    virtual std::string ChooseAlbumToSave(const std::filesystem::path& startFolder) = 0;

    // Hint pages: whether the preference ShowTips is on, and showing one (the occasion's
    // once-per-run flag is the host's to keep).
    virtual bool TipsWanted() = 0;
    virtual void ShowTip(const std::string& page, TipOccasion occasion) = 0;
    virtual void ResetTips() = 0;

    // The error window listing pictures of an opened album that could not be found.
    virtual void ShowMissingPictures(const std::string& caption, const std::string& message,
                                     const std::vector<std::string>& paths) = 0;

    // The recent-albums list: add or update the album's entry; note that an album was
    // opened, or saved with Save, during this run.
    virtual void RememberAlbum(const Album& album) = 0;
    virtual void NoteAlbumTouched() = 0;

    // Website details a new album takes.
    virtual NewAlbumDefaults NewAlbumWebsiteDefaults() = 0;
};

}  // namespace pm
