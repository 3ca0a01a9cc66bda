#pragma once
// Every question and file choice the album builder puts to the user. QtDialogs asks with
// real dialogs; window tests put a scripted answerer in its place.
#include <filesystem>
#include <string>
#include <vector>

#include "builder_logic/editing_host.h"

namespace pm::builder {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual bool Confirm(const std::string& text) = 0;  // warning, Yes and No
    virtual void Inform(const std::string& text) = 0;   // message, OK
    // The name typed; a name refusal refuses is not taken: the dialog says why and stays open.
    virtual std::string AskNewSectionName(const NameRefusal& refusal) = 0;
    virtual MetaTag AskMetaTag() = 0;
    virtual std::vector<std::string> ChoosePictures() = 0;
    // The new-album wizard's "Select individual files", with its own filter.
    virtual std::vector<std::string> ChooseWizardPictures() = 0;
    // A folder ending in "/", or empty when cancelled.
    virtual std::string ChooseFolder(bool withNewDirectory) = 0;
    virtual std::string ChooseIndexPicture() = 0;
    virtual std::string ChooseAlbumToOpen(const std::filesystem::path& startFolder) = 0;
    // startFolder empty: wherever the dialog was last.
    virtual std::string ChooseAlbumToSave(const std::filesystem::path& startFolder) = 0;
    // Shows a hint page; true when "don't show tips again" was ticked.
    virtual bool ShowTipPage(const std::string& page) = 0;
    // The error window with its caption, message and list.
    virtual void ShowErrorList(const std::string& caption, const std::string& message,
                               const std::vector<std::string>& list) = 0;
};

}  // namespace pm::builder
