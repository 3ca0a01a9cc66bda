/*
 * Passes the requests of the editing operations on to the objects that can answer them. Questions,
 * messages and file choices go to a Dialogs object, status lines to a callback, and tip and
 * recent-album calls to the preferences, tips_ and the recent list. The host is constructed first
 * and connected afterwards through SetDialogs and SetStatusLine, so it can exist before the
 * windows do.
 */
#pragma once
// What the editing operations ask of the album builder: questions go to its Dialogs; the
// hint pages follow the preferences and their once-per-run flags; opened and saved albums
// go into the recent-albums list.
#include <functional>

#include "builder_logic/editing_host.h"
#include "builder_logic/recent_albums.h"
#include "builder_logic/settings.h"
#include "builder_logic/tip_occasions.h"
#include "dialogs.h"

namespace pm::builder {

class BuilderHost : public EditingHost {
public:
    // The three arguments are kept as references and must outlive the host.
    BuilderHost(Preferences& settings, RecentAlbums& recent, const Clock& clock)
        : settings_(settings), recent_(recent), clock_(clock) {}
    // Must be called with a real object before the first question is asked, because the methods
    // that use dialogs_ do so without a null check. The host does not take ownership.
    void SetDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
    // Where status lines go: the main window's status bar.
    void SetStatusLine(std::function<void(const std::string& text)> statusLine) { statusLine_ = std::move(statusLine); }
    Dialogs& Questions() { return *dialogs_; }

    bool Confirm(const std::string& text) override { return dialogs_->Confirm(text); }
    void Inform(const std::string& text) override { dialogs_->Inform(text); }
    void ShowStatus(const std::string& text) override {
        // Status lines are optional: without a callback the text is dropped.
        if (statusLine_) statusLine_(text);
    }
    std::string AskNewSectionName(const NameRefusal& refusal) override { return dialogs_->AskNewSectionName(refusal); }
    MetaTag AskMetaTag() override { return dialogs_->AskMetaTag(); }
    std::vector<std::string> ChoosePictures() override { return dialogs_->ChoosePictures(); }
    std::string ChooseFolder() override { return dialogs_->ChooseFolder(false); }
    std::string ChooseIndexPicture() override { return dialogs_->ChooseIndexPicture(); }
    std::string ChooseAlbumToOpen(const std::filesystem::path& start) override {
        return dialogs_->ChooseAlbumToOpen(start);
    }
    std::string ChooseAlbumToSave(const std::filesystem::path& start) override {
        return dialogs_->ChooseAlbumToSave(start);
    }
    // Read from the preferences at each call, so a change there takes effect at once.
    bool TipsWanted() override { return settings_.showTips; }
    void ShowTip(const std::string& page, TipOccasion occasion) override;
    void ResetTips() override { tips_.Reset(); }
    void ShowMissingPictures(const std::string& caption, const std::string& message,
                             const std::vector<std::string>& paths) override {
        dialogs_->ShowErrorList(caption, message, paths);
    }
    void RememberAlbum(const Album& album) override;
    void NoteAlbumTouched() override { recent_.Touch(); }
    NewAlbumDefaults NewAlbumWebsiteDefaults() override;

private:
    Preferences& settings_;
    RecentAlbums& recent_;
    const Clock& clock_;
    TipOccasions tips_;
    Dialogs* dialogs_ = nullptr;
    std::function<void(const std::string& text)> statusLine_;
};

}  // namespace pm::builder
