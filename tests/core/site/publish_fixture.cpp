/*
 * Builds the folders, themes, album and context that the publishing tests run on. The constructor
 * creates the preview and temporary folders, writes the theme graphics as real JPEG files and ties
 * the context to the fixture's own album and recorders, so what a test changes in the album is
 * what an operation sees. Tests then add sections with their photos, and those that upload fill in
 * the server settings before they run.
 */
#include "publish_fixture.h"

#include "support/jpeg_fixture.h"

namespace pm::test {

void WritePhoto(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    WriteJpeg(path, PatternPicture(width, height));
}

std::pair<int, int> PhotoSize(const std::filesystem::path& path) {
    const JpegFacts facts = ReadJpegFacts(path);
    return {facts.width, facts.height};
}

std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    // A missing folder counts as empty. Without this check the iterator would throw, and tests
    // could not ask about a folder that was never made.
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

// The context is declared last in the class, so the members named here already exist when it is
// set up.
PublishTest::PublishTest()
    : context_{.album = album_,
               .progress = progress_,
               .themes = nullptr,
               .desktop = desktop_,
               .sound = sound_,
               .sounds = {},
               .uploadClient = nullptr,
               .ftp = {},
               .clock = clock_,
               .appDir = dir_ / "app",
               .tempDir = dir_ / "tmp",
               .selectSection = nullptr,
               .thumbnailThreads = 2,
               .warn = [this](const std::string& text) { warnings_.push_back(text); }} {
    std::filesystem::create_directories(Preview());
    std::filesystem::create_directories(dir_ / "tmp");
    sectionTheme_.name = "Sea";
    sectionTheme_.top.graphic = (AppDir() / "themes" / "sea" / "i1.jpg").string();
    sectionTheme_.middle.graphic = (AppDir() / "themes" / "sea" / "i2.jpg").string();
    WritePhoto(sectionTheme_.top.graphic, 16, 16);
    WritePhoto(sectionTheme_.middle.graphic, 16, 16);
    indexTheme_.name = "Plain";
    indexTheme_.bottom.graphic = (AppDir() / "themes" / "plain" / "i3.jpg").string();
    WritePhoto(indexTheme_.bottom.graphic, 16, 16);
    album_.title = "Trip";
    album_.indexThemeName = "Plain";
    album_.thumbnailSize = 40;
    // Every name other than "Plain" gets the section theme, so an unknown theme name does not fail
    // here.
    context_.themes = [this](const std::string& name) { return name == "Plain" ? indexTheme_ : sectionTheme_; };
}

// The result refers to an element of album_.sections. Another AddSection may move the vector's
// storage, so use the reference before adding the next section or fetch it again.
Section& PublishTest::AddSection(const std::string& name, int count, int photoWidth) {
    Section section;
    section.name = name;
    section.caption = name + " caption";
    section.description = "About " + name;
    section.themeName = "Sea";
    section.thumbnailWidth = 50;
    section.thumbnailsStale = true;
    for (int i = 0; i < count; ++i) {
        const auto photo = dir_ / "photos" / name / ("photo" + std::to_string(i) + ".jpg");
        WritePhoto(photo, photoWidth, 60);
        section.pictures.push_back(photo.string());
    }
    // A section without photos keeps itemForIndex empty, as front() on an empty list is undefined.
    if (count > 0) section.itemForIndex = section.pictures.front();
    album_.sections.push_back(section);
    // The new section becomes the current one, so a section preview straight afterwards works on
    // it.
    album_.currentSection = static_cast<int>(album_.sections.size()) - 1;
    return album_.sections.back();
}

// The settings live in two places: address, login and root in the album, port and passive mode in
// the context.
void PublishTest::UseServer(int port, const std::string& user, const std::string& password, const std::string& root) {
    album_.websiteUrl = "http://example.invalid/album";
    album_.ftpHost = "127.0.0.1";
    album_.ftpAlbumRoot = root;
    album_.ftpUsername = user;
    album_.ftpPassword = password;
    context_.ftp.port = port;
    context_.ftp.passive = true;
}

}  // namespace pm::test
