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
    // A folder that does not exist counts as empty, as the directory iterator would throw on it.
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are not listed, so an empty one leaves no trace in the result.
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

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
               .thumbnailThreads = 2} {
    std::filesystem::create_directories(Preview());
    std::filesystem::create_directories(dir_ / "tmp");
    sectionTheme_.Name = "Sea";
    sectionTheme_.Top.Graphic = (dir_ / "themes" / "sea" / "i1.jpg").string();
    sectionTheme_.Middle.Graphic = (dir_ / "themes" / "sea" / "i2.jpg").string();
    WritePhoto(sectionTheme_.Top.Graphic, 16, 16);
    WritePhoto(sectionTheme_.Middle.Graphic, 16, 16);
    indexTheme_.Name = "Plain";
    indexTheme_.Bottom.Graphic = (dir_ / "themes" / "plain" / "i3.jpg").string();
    WritePhoto(indexTheme_.Bottom.Graphic, 16, 16);
    album_.title = "Trip";
    album_.themename = "Plain";
    album_.thumbnailsize = 40;
    context_.themes = [this](const std::string& name) { return name == "Plain" ? indexTheme_ : sectionTheme_; };
}

TSectionInfo& PublishTest::AddSection(const std::string& name, int count, int photoWidth) {
    TSectionInfo section;
    section.name = name;
    section.caption = name + " caption";
    section.description = "About " + name;
    section.themeName = "Sea";
    section.thumbnailwidth = 50;
    section.thumbnailsstale = true;
    for (int i = 0; i < count; ++i) {
        const auto photo = dir_ / "photos" / name / ("photo" + std::to_string(i) + ".jpg");
        WritePhoto(photo, photoWidth, 60);
        section.pictures.push_back(photo.string());
    }
    if (count > 0) section.itemforindex = section.pictures.front();
    album_.sections.push_back(section);
    album_.currentSection = static_cast<int>(album_.sections.size()) - 1;
    return album_.sections.back();
}

void PublishTest::UseServer(int port, const std::string& user, const std::string& password,
                            const std::string& root) {
    album_.websiteurl = "http://example.invalid/album";
    album_.ftphost = "127.0.0.1";
    album_.ftpalbumroot = root;
    album_.ftpusername = user;
    album_.ftppassword = password;
    context_.ftp.port = port;
    context_.ftp.passive = true;
}

}  // namespace pm::test
