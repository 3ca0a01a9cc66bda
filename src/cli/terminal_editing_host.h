#pragma once
// The answers a terminal gives to the editing steps' questions. A command asks no
// questions of its user: every choice it needs comes from its arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "builder_logic/editing_host.h"

namespace pm::cli {

class TerminalEditingHost final : public EditingHost {
public:
    // Messages and the missing pictures go to stream.
    explicit TerminalEditingHost(std::FILE* stream) : stream_(stream) {}

    // What the save dialog answers: the file the command writes to.
    void SetAlbumToSave(const std::filesystem::path& path) { albumToSave_ = path; }

    // No question is answered yes without a user to ask.
    bool Confirm(const std::string&) override { return false; }
    // A message is a warning on stream.
    void Inform(const std::string& text) override;
    // A status line is a warning too.
    void ShowStatus(const std::string& text) override { Inform(text); }
    std::string AskNewSectionName(const NameRefusal&) override { return {}; }
    MetaTag AskMetaTag() override { return {}; }
    std::vector<std::string> ChoosePictures() override { return {}; }
    std::string ChooseFolder() override { return {}; }
    std::string ChooseIndexPicture() override { return {}; }
    std::string ChooseAlbumToOpen(const std::filesystem::path&) override { return {}; }
    std::string ChooseAlbumToSave(const std::filesystem::path&) override { return albumToSave_.string(); }
    bool TipsWanted() override { return false; }
    void ShowTip(const std::string&, TipOccasion) override {}
    void ResetTips() override {}
    // The caption and the message, then one path a line.
    void ShowMissingPictures(const std::string& caption, const std::string& message,
                             const std::vector<std::string>& paths) override;
    // The recent-albums list is the window's: a command leaves it as it was.
    void RememberAlbum(const Album&) override {}
    void NoteAlbumTouched() override {}
    NewAlbumDefaults NewAlbumWebsiteDefaults() override { return {}; }

private:
    std::FILE* stream_;
    std::filesystem::path albumToSave_;
};

}  // namespace pm::cli
