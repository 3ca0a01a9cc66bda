#include "publish_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include "platform/file_io.h"

namespace pm::test {

void WritePhoto(const std::filesystem::path& path, int width, int height) {
    std::filesystem::create_directories(path.parent_path());
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < width; ++x) {
            row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(x * 255 / width);
            row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(cinfo.next_scanline * 255 / cinfo.image_height);
            row[static_cast<std::size_t>(x) * 3 + 2] = 128;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(buffer), size));
    std::free(buffer);
}

std::pair<int, int> PhotoSize(const std::filesystem::path& path) {
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return {0, 0};
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size());
    jpeg_read_header(&cinfo, TRUE);
    const std::pair<int, int> result{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height)};
    jpeg_destroy_decompress(&cinfo);
    return result;
}

std::set<std::string> FilesBelow(const std::filesystem::path& folder) {
    std::set<std::string> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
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
