#pragma once
// A complete setting for publishing tests: an application folder with its "preview",
// photos written with libjpeg, a theme with bar pictures, an album of sections, and
// recorders for the progress, the desktop and the sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "site/publish_context.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

namespace pm::test {

class RecordingDesktop final : public DesktopOpener {
public:
    std::vector<std::string> opened;
    void Open(const std::string& target) override { opened.push_back(target); }
    void Start(const std::filesystem::path&, const std::vector<std::string>&) override {}
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    std::vector<std::filesystem::path> played;
    void PlayWaveFile(const std::filesystem::path& file) override { played.push_back(file); }
};

// Writes a JPEG photo of width x height pixels.
void WritePhoto(const std::filesystem::path& path, int width, int height);
// The width and height of a JPEG file.
std::pair<int, int> PhotoSize(const std::filesystem::path& path);

// Every file below folder, as paths relative to it with "/" between the parts.
std::set<std::string> FilesBelow(const std::filesystem::path& folder);

class PublishTest : public ::testing::Test {
protected:
    PublishTest();

    // Adds a section of count photos (photoWidth x 60 pixels) named name.
    Section& AddSection(const std::string& name, int count, int photoWidth = 80);
    // Points the album's online settings at a server on port with the user's login.
    void UseServer(int port, const std::string& user, const std::string& password, const std::string& root);

    std::filesystem::path AppDir() const { return dir_ / "app"; }
    std::filesystem::path Preview() const { return dir_ / "app" / "preview"; }

    TempFolder dir_;
    Album album_;
    RecordingProgress progress_;
    RecordingDesktop desktop_;
    RecordingSoundPlayer sound_;
    FixedClock clock_{1135173787};  // 2005-12-21 14:03:07 UTC
    Theme sectionTheme_, indexTheme_;
    std::vector<std::string> warnings_;  // what the operations told through warn
    PublishContext context_;
};

}  // namespace pm::test
