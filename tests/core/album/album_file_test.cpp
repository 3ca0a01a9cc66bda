#include "album/album_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/app_paths.h"
#include "platform/error.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

class AlbumFile : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1); }
    void TearDown() override { SetAppDir({}); }

    TAlbumInfo SampleAlbum() {
        TAlbumInfo a;
        a.websiteurl = "http://www.example.org/~ann";
        a.ftphost = "ftp.example.org";
        a.ftpalbumroot = "albums";
        a.ftpusername = "ann";
        a.ftppassword = "pa ss=word";
        a.homelink = "http://www.example.org/";
        a.title = "Summer \xC3\xA9t\xC3\xA9";
        a.thumbnailsize = 180;
        a.themename = "Sky";
        TSectionInfo s;
        s.name = "Beach";
        s.caption = "<b>At the beach</b>";
        s.description = "Sand\nand sea\nthumbnailsperpage=5";
        s.created = "01/08/05";
        s.lastuploaded = "02/08/05 10:11:12";
        s.itemforindex = (dir_ / "a.jpg").string();
        s.thumbnailsperpage = 12;
        s.thumbnailsacrosspage = 4;
        s.thumbnailwidth = 150;
        s.thumbnailsonly = true;
        s.resizeimages = true;
        s.showpageheader = true;
        s.pageheadertext = "header";
        s.showpagefooter = false;
        s.pagefootertext = "footer";
        s.themeName = "Sea";
        s.filesize = 3LL * 1024 * 1024 * 1024;  // more than 2 GiB
        s.pictures = {(dir_ / "a.jpg").string(), (dir_ / "b=c.jpg").string(), (dir_ / "a.jpg").string()};
        s.metatags = {"<meta name=\"keywords\" content=\"sea, sand\">"};
        a.sections.push_back(s);
        TSectionInfo empty;
        empty.name = "Empty";
        a.sections.push_back(empty);
        return a;
    }

    test::TempFolder dir_;
};

TEST_F(AlbumFile, WritesTheLinesInOrder) {
    TAlbumInfo a = SampleAlbum();
    a.sections.resize(1);
    a.sections[0].description = "one line";
    SaveAlbum(a, dir_ / "Summer 2005.pma");
    std::string text = test::ReadText(dir_ / "Summer 2005.pma");
    auto pw = text.find("ftppassword=");
    std::string protectedPw = text.substr(pw + 12, text.find("\r\n", pw) - pw - 12);
    EXPECT_TRUE(protectedPw.starts_with("pmenc1:"));
    const std::string d = dir_.path().string();
    EXPECT_EQ(text,
              "[Album]\r\nname=Summer 2005\r\nwebsiteurl=http://www.example.org/~ann\r\nftphost=ftp.example.org\r\n"
              "ftpalbumroot=albums\r\nftpusername=ann\r\nftppassword=" + protectedPw +
                  "\r\nhomelink=http://www.example.org/\r\nsectioncount=1\r\ntitle=Summer \xC3\xA9t\xC3\xA9\r\n"
                  "thumbnailsize=180\r\nthemename=Sky\r\n\r\n"
                  "[Section_1]\r\nname=Beach\r\ncaption=<b>At the beach</b>\r\ndescription=one line\r\n"
                  "created=01/08/05\r\nlastuploaded=02/08/05 10:11:12\r\nitemforindex=" + d + "/a.jpg\r\n"
                  "thumbnailsperpage=12\r\nthumbnailsacrosspage=4\r\nthumbnailwidth=150\r\nthumbnailsonly=1\r\n"
                  "resizeimages=-1\r\nresizewidth=800\r\nresizeheight=600\r\nshowpageheader=-1\r\n"
                  "pageheadertext=header\r\nshowpagefooter=0\r\npagefootertext=footer\r\nthemeName=Sea\r\n"
                  "filesize=3221225472\r\npicture1=" + d + "/a.jpg\r\npicture2=" + d + "/b=c.jpg\r\npicture3=" + d +
                  "/a.jpg\r\nmetatags0=<meta name=\"keywords\" content=\"sea, sand\">\r\n\r\n");
    EXPECT_EQ(a.name, "Summer 2005");
    EXPECT_FALSE(a.modified);
}

TEST_F(AlbumFile, RoundTripGivesTheSameAlbumAndTheSameFile) {
    test::WriteText(dir_ / "a.jpg", "x");
    test::WriteText(dir_ / "b=c.jpg", "yy");
    TAlbumInfo a = SampleAlbum();
    a.modified = true;
    SaveAlbum(a, dir_ / "trip.part.pma");
    LoadedAlbum loaded = LoadAlbum(dir_ / "trip.part.pma");
    EXPECT_TRUE(loaded.missingPictures.empty());
    const TAlbumInfo& b = loaded.album;
    EXPECT_EQ(b.name, "trip.part");
    EXPECT_EQ(b.ftppassword, "pa ss=word");
    EXPECT_EQ(b.title, a.title);
    ASSERT_EQ(b.sections.size(), 2u);
    const TSectionInfo& s = b.sections[0];
    EXPECT_EQ(s.description, "Sand\nand sea\nthumbnailsperpage=5");
    EXPECT_EQ(s.thumbnailsperpage, 12) << "a description line must not take over a key";
    EXPECT_EQ(s.filesize, 3LL * 1024 * 1024 * 1024);
    EXPECT_EQ(s.pictures, a.sections[0].pictures);
    EXPECT_EQ(s.metatags, a.sections[0].metatags);
    EXPECT_TRUE(s.thumbnailsonly && s.resizeimages && s.showpageheader && !s.showpagefooter);
    EXPECT_TRUE(s.thumbnailsstale);
    EXPECT_TRUE(b.sections[1].pictures.empty());
    EXPECT_EQ(b.currentSection, 0);
    EXPECT_FALSE(b.modified);

    std::string first = test::ReadText(dir_ / "trip.part.pma");
    TAlbumInfo again = b;
    SaveAlbum(again, dir_ / "trip.part.pma");
    std::string second = test::ReadText(dir_ / "trip.part.pma");
    // The protected password differs by its fresh nonce; everything else is the same file.
    auto strip = [](std::string t) {
        auto p = t.find("ftppassword=");
        return t.erase(p, t.find("\r\n", p) - p);
    };
    EXPECT_EQ(strip(first), strip(second));
}

TEST_F(AlbumFile, ReadsDefaultsAndOlderForms) {
    test::WriteText(dir_ / "old.pma",
                    "[album]\r\nsectioncount=3\r\ntitle=\"Quoted\"\r\nftppassword=clear\r\n"
                    "[SECTION_1]\r\nthumbnailsonly=-1\r\nresizeimages=1\r\npicture1=/x/1.jpg\r\npicture3=/x/3.jpg\r\n"
                    "metatags1=<meta skipped>\r\n"
                    "[Section_2]\r\nthumbnailsperpage=0\r\nname=Caf\xE9 & <i>friends</i>\r\n");
    LoadedAlbum loaded = LoadAlbum(dir_ / "old.pma");
    const TAlbumInfo& a = loaded.album;
    EXPECT_EQ(a.name, "default album");
    EXPECT_EQ(a.title, "Quoted");
    EXPECT_EQ(a.ftppassword, "clear");
    EXPECT_EQ(a.thumbnailsize, 120);
    ASSERT_EQ(a.sections.size(), 3u);
    const TSectionInfo& s = a.sections[0];
    EXPECT_EQ(s.name, "unknown");
    EXPECT_EQ(s.created, "unknown");
    EXPECT_EQ(s.lastuploaded, "n/a");
    EXPECT_EQ(s.thumbnailsperpage, 33);
    EXPECT_EQ(s.thumbnailsacrosspage, 3);
    EXPECT_EQ(s.thumbnailwidth, 200);
    EXPECT_EQ(s.resizewidth, 800);
    EXPECT_EQ(s.resizeheight, 600);
    EXPECT_EQ(s.pageheadertext, "click to see a larger image");
    EXPECT_TRUE(s.thumbnailsonly);
    EXPECT_TRUE(s.resizeimages);
    EXPECT_EQ(s.pictures, std::vector<std::string>{"/x/1.jpg"}) << "the first gap ends the list";
    EXPECT_TRUE(s.metatags.empty()) << "meta tags count from 0";
    EXPECT_EQ(loaded.missingPictures, std::vector<std::string>{"/x/1.jpg"});
    EXPECT_EQ(a.sections[1].thumbnailsperpage, 0) << "brought into range only when shown";
    EXPECT_EQ(a.sections[1].name, "Caf\xC3\xA9 & <i>friends</i>");
    EXPECT_EQ(a.sections[2].name, "unknown") << "a missing block gives a default section";
}

TEST_F(AlbumFile, MissingFileGivesAnEmptyDefaultAlbum) {
    LoadedAlbum loaded = LoadAlbum(dir_ / "nothing.pma");
    EXPECT_TRUE(loaded.album.sections.empty());
    EXPECT_EQ(loaded.album.title, "untitled");
    EXPECT_EQ(loaded.album.currentSection, -1);
}

TEST_F(AlbumFile, AlbumWithoutSections) {
    TAlbumInfo a;
    SaveAlbum(a, dir_ / "e.pma");
    std::string text = test::ReadText(dir_ / "e.pma");
    EXPECT_TRUE(text.ends_with("sectioncount=0\r\ntitle=untitled\r\nthumbnailsize=150\r\nthemename=\r\n\r\n"));
    EXPECT_EQ(text.find("ftppassword=\r\n") != std::string::npos, true) << "an empty password stays empty";
    EXPECT_EQ(LoadAlbum(dir_ / "e.pma").album.currentSection, -1);
}

TEST_F(AlbumFile, FailedSaveKeepsTheOldFileAndTheModifiedMark) {
    TAlbumInfo a = SampleAlbum();
    a.modified = true;
    EXPECT_THROW(SaveAlbum(a, dir_ / "no folder" / "x.pma"), Error);
    EXPECT_TRUE(a.modified);
    EXPECT_EQ(a.name, "default album");
    EXPECT_TRUE(a.filePath.empty());
}

TEST_F(AlbumFile, SampleRule) {
    const fs::path app = dir_ / "app";
    struct Case {
        int sample;
        const char* path;
        std::string expected;
    } cases[] = {
        {1, "D:\\work\\samples\\Trip\\a.jpg", (app / "samples/Trip/a.jpg").string()},
        {1, "C:\\x\\MySamples\\b.jpg", (app / "Samples/b.jpg").string()},
        {1, "/home/bob/pictures/c.jpg", "/home/bob/pictures/c.jpg"},
        {2, "D:\\work\\samples\\Trip\\a.jpg", "D:\\work\\samples\\Trip\\a.jpg"},
        {-1, "D:\\work\\samples\\Trip\\a.jpg", "D:\\work\\samples\\Trip\\a.jpg"},
    };
    SetAppDir(app);
    for (const auto& c : cases) {
        std::string text = "[Album]\r\nsample=" + std::to_string(c.sample) +
                           "\r\nsectioncount=1\r\n[Section_1]\r\nitemforindex=" + c.path + "\r\npicture1=" + c.path +
                           "\r\n";
        TAlbumInfo a = ParseAlbum(text, dir_ / "s.pma").album;
        EXPECT_EQ(a.sections[0].pictures[0], c.expected) << c.path << " sample=" << c.sample;
        EXPECT_EQ(a.sections[0].itemforindex, c.expected);
    }
}

}  // namespace
}  // namespace pm
