/*
 * Tests how an album becomes the text of a .pma file and is read back. SaveAlbum and LoadAlbum go
 * through files, while AlbumFileText and ParseAlbum work on the text alone. The tests start from a
 * filled sample album or from small hand-written text and compare exact lines or fields. Stored
 * passwords are sealed with a key found through XDG_CONFIG_HOME, so a test that saves one first
 * points that variable into its own temporary folder.
 */
#include "album/album_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/app_paths.h"
#include "platform/error.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Every test gets a fresh temporary folder with the configuration folder inside it, so sealing a
// password never touches the user's own key. The variable stays set after a test; the next SetUp
// replaces it.
class AlbumFile : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1); }
    // SampleRule sets the application folder; clearing it here keeps that setting from changing
    // how a later test reads its paths.
    void TearDown() override { SetAppDir({}); }

    // Holds values that are easy to get wrong in a line-based file: "=" inside a password and a
    // picture path, non-ASCII text, a description of several lines and a second section left at
    // its defaults. Changing a value here also means changing the full text in
    // WritesTheLinesInOrder.
    Album SampleAlbum() {
        Album a;
        a.websiteUrl = "http://www.example.org/~ann";
        a.ftpHost = "ftp.example.org";
        a.ftpAlbumRoot = "albums";
        a.ftpUsername = "ann";
        a.ftpPassword = "pa ss=word";
        a.homeLink = "http://www.example.org/";
        a.title = "Summer \xC3\xA9t\xC3\xA9";
        a.thumbnailSize = 180;
        a.indexThemeName = "Sky";
        Section s;
        s.name = "Beach";
        s.caption = "<b>At the beach</b>";
        // The last line looks like a key of the section. If it were written out raw, reading could
        // take 5 for thumbnailsPerPage instead of the 12 set below.
        s.description = "Sand\nand sea\nthumbnailsperpage=5";
        s.created = "01/08/05";
        s.lastUploaded = "02/08/05 10:11:12";
        s.itemForIndex = (dir_ / "a.jpg").string();
        s.thumbnailsPerPage = 12;
        s.thumbnailsAcrossPage = 4;
        s.thumbnailWidth = 150;
        s.thumbnailsOnly = true;
        s.resizeImages = true;
        s.showPageHeader = true;
        s.pageHeaderText = "header";
        s.showPageFooter = false;
        s.pageFooterText = "footer";
        s.themeName = "Sea";
        // The product is 3221225472, above the 2147483647 that a signed 32-bit number holds; the
        // LL suffix keeps the multiplication itself from overflowing.
        s.fileSize = 3LL * 1024 * 1024 * 1024;  // more than 2 GiB
        // The first picture is listed twice on purpose: order and duplicates belong to the album
        // and must survive a save.
        s.pictures = {(dir_ / "a.jpg").string(), (dir_ / "b=c.jpg").string(), (dir_ / "a.jpg").string()};
        s.metaTags = {"<meta name=\"keywords\" content=\"sea, sand\">"};
        a.sections.push_back(s);
        Section empty;
        empty.name = "Empty";
        a.sections.push_back(empty);
        return a;
    }

    test::TempFolder dir_;
};

// Pins the whole text, so an added, moved or renamed key shows up here. One section and a one-line
// description keep the expected text readable; the several-line description is covered by the
// round trip.
TEST_F(AlbumFile, WritesTheLinesInOrder) {
    Album a = SampleAlbum();
    a.sections.resize(1);
    a.sections[0].description = "one line";
    SaveAlbum(a, dir_ / "Summer 2005.pma");
    std::string text = test::ReadText(dir_ / "Summer 2005.pma");
    auto pw = text.find("ftppassword=");
    // 12 is the length of "ftppassword=", so this takes the value up to the line's end. The sealed
    // value differs with each save and can only be copied from the file into the expected text.
    std::string protectedPw = text.substr(pw + 12, text.find("\r\n", pw) - pw - 12);
    EXPECT_TRUE(protectedPw.starts_with("pmenc1:"));
    const std::string d = dir_.path().string();
    // The spelling is uneven and part of the format: thumbnailsonly is written as 1 but the other
    // flags as -1, the album has themename and the section themeName, and pictures count from 1
    // but meta tags from 0. The resize width and height are the defaults, as the sample sets
    // neither.
    EXPECT_EQ(text,
              "[Album]\r\nname=Summer 2005\r\nwebsiteurl=http://www.example.org/~ann\r\nftphost=ftp.example.org\r\n"
              "ftpalbumroot=albums\r\nftpusername=ann\r\nftppassword=" +
                  protectedPw +
                  "\r\nhomelink=http://www.example.org/\r\nsectioncount=1\r\ntitle=Summer \xC3\xA9t\xC3\xA9\r\n"
                  "thumbnailsize=180\r\nthemename=Sky\r\n\r\n"
                  "[Section_1]\r\nname=Beach\r\ncaption=<b>At the beach</b>\r\ndescription=one line\r\n"
                  "created=01/08/05\r\nlastuploaded=02/08/05 10:11:12\r\nitemforindex=" +
                  d +
                  "/a.jpg\r\n"
                  "thumbnailsperpage=12\r\nthumbnailsacrosspage=4\r\nthumbnailwidth=150\r\nthumbnailsonly=1\r\n"
                  "resizeimages=-1\r\nresizewidth=800\r\nresizeheight=600\r\nshowpageheader=-1\r\n"
                  "pageheadertext=header\r\nshowpagefooter=0\r\npagefootertext=footer\r\nthemeName=Sea\r\n"
                  "filesize=3221225472\r\npicture1=" +
                  d + "/a.jpg\r\npicture2=" + d + "/b=c.jpg\r\npicture3=" + d +
                  "/a.jpg\r\nmetatags0=<meta name=\"keywords\" content=\"sea, sand\">\r\n\r\n");
    // SaveAlbum also changes the album it is given: the name becomes the file's name without its
    // extension.
    EXPECT_EQ(a.name, "Summer 2005");
    EXPECT_FALSE(a.modified);
}

TEST_F(AlbumFile, RoundTripGivesTheSameAlbumAndTheSameFile) {
    // Both pictures must exist on disk, or the load would report them as missing.
    test::WriteText(dir_ / "a.jpg", "x");
    test::WriteText(dir_ / "b=c.jpg", "yy");
    Album a = SampleAlbum();
    a.modified = true;
    // Only the last extension is dropped for the name, so "trip.part.pma" gives "trip.part".
    SaveAlbum(a, dir_ / "trip.part.pma");
    LoadedAlbum loaded = LoadAlbum(dir_ / "trip.part.pma");
    EXPECT_TRUE(loaded.missingPictures.empty());
    const Album& b = loaded.album;
    EXPECT_EQ(b.name, "trip.part");
    EXPECT_EQ(b.ftpPassword, "pa ss=word");
    EXPECT_EQ(b.title, a.title);
    ASSERT_EQ(b.sections.size(), 2u);
    const Section& s = b.sections[0];
    EXPECT_EQ(s.description, "Sand\nand sea\nthumbnailsperpage=5");
    EXPECT_EQ(s.thumbnailsPerPage, 12) << "a description line must not take over a key";
    EXPECT_EQ(s.fileSize, 3LL * 1024 * 1024 * 1024);
    EXPECT_EQ(s.pictures, a.sections[0].pictures);
    EXPECT_EQ(s.metaTags, a.sections[0].metaTags);
    EXPECT_TRUE(s.thumbnailsOnly && s.resizeImages && s.showPageHeader && !s.showPageFooter);
    // The sample does not set this mark; a section that comes from a file must carry it.
    EXPECT_TRUE(s.thumbnailsStale);
    EXPECT_TRUE(b.sections[1].pictures.empty());
    // An album with sections opens on the first one; without sections the index is -1.
    EXPECT_EQ(b.currentSection, 0);
    EXPECT_FALSE(b.modified);

    std::string first = test::ReadText(dir_ / "trip.part.pma");
    // Saving needs an album it may change, and b is a const view of the loaded one.
    Album again = b;
    SaveAlbum(again, dir_ / "trip.part.pma");
    std::string second = test::ReadText(dir_ / "trip.part.pma");
    // The protected password differs by its fresh nonce; everything else is the same file.
    auto strip = [](std::string t) {
        // Removes the key and its value but leaves the line end, so the rest of both texts stays
        // comparable whatever the length of the sealed value.
        auto p = t.find("ftppassword=");
        return t.erase(p, t.find("\r\n", p) - p);
    };
    EXPECT_EQ(strip(first), strip(second));
}

// The style is written only when it is not the default, and a value is matched exactly: "Modern"
// with a capital is as unknown as "retro" and gives Classic, and so does an empty value.
TEST_F(AlbumFile, APageStyleLineOnlyForModernAndUnknownWordsReadAsClassic) {
    Album a = SampleAlbum();
    EXPECT_EQ(AlbumFileText(a).find("pagestyle"), std::string::npos) << "Classic albums are written as before";
    a.pageStyle = PageStyle::Modern;
    SaveAlbum(a, dir_ / "m.pma");
    const std::string text = test::ReadText(dir_ / "m.pma");
    EXPECT_NE(text.find("\r\npagestyle=modern\r\n"), std::string::npos);
    EXPECT_LT(text.find("pagestyle=modern"), text.find("[Section_1]")) << "an album key";
    EXPECT_EQ(LoadAlbum(dir_ / "m.pma").album.pageStyle, PageStyle::Modern);
    for (const char* word : {"classic", "Modern", "retro", ""}) {
        std::string other = text;
        // 16 is the length of "pagestyle=modern", so the key and its value are replaced together
        // and the rest of the file stays valid.
        other.replace(other.find("pagestyle=modern"), 16, std::string("pagestyle=") + word);
        test::WriteText(dir_ / "o.pma", other);
        EXPECT_EQ(LoadAlbum(dir_ / "o.pma").album.pageStyle, PageStyle::Classic) << word;
    }
}

// Captions go with pictures by position. An empty one writes no line, so the second picture has no
// caption2, and reading must put the empty entry back to keep "Café at noon" with the third
// picture.
TEST_F(AlbumFile, PictureCaptionsStandBesideTheirPicturesAndReadBack) {
    // Only a.jpg is made. The second save must still give the same text, so the missing b=c.jpg
    // has to stay in the loaded album.
    test::WriteText(dir_ / "a.jpg", "x");
    Album a = SampleAlbum();
    a.sections.resize(1);
    a.sections[0].description = "one line";
    a.sections[0].pictureCaptions = {"Sunset", "", "Caf\xC3\xA9 at noon"};
    SaveAlbum(a, dir_ / "captions.pma");
    const std::string text = test::ReadText(dir_ / "captions.pma");
    const std::string d = dir_.path().string();
    EXPECT_NE(text.find("filesize=3221225472\r\npicture1=" + d + "/a.jpg\r\ncaption1=Sunset\r\npicture2=" + d +
                        "/b=c.jpg\r\npicture3=" + d + "/a.jpg\r\ncaption3=Caf\xC3\xA9 at noon\r\nmetatags0="),
              std::string::npos)
        << text;
    // The section's caption key differs from the picture captions only by the number, so neither
    // may overwrite the other.
    EXPECT_NE(text.find("\r\ncaption=<b>At the beach</b>\r\n"), std::string::npos) << "the section's own caption";

    const Album b = LoadAlbum(dir_ / "captions.pma").album;
    ASSERT_EQ(b.sections.size(), 1u);
    EXPECT_EQ(b.sections[0].caption, "<b>At the beach</b>");
    EXPECT_EQ(b.sections[0].pictureCaptions, a.sections[0].pictureCaptions);
    Album again = b;
    SaveAlbum(again, dir_ / "captions.pma");
    auto withoutPassword = [](std::string t) {
        auto p = t.find("ftppassword=");
        return t.erase(p, t.find("\r\n", p) - p);
    };
    EXPECT_EQ(withoutPassword(test::ReadText(dir_ / "captions.pma")), withoutPassword(text));
}

// Also shows that a key's case and the order of the lines do not matter, and that blanks and
// quotes around a value are dropped: the last case stores the caption before its picture and still
// reads it as Quoted.
TEST_F(AlbumFile, PictureCaptionsAreReadOnlyForPicturesThatAreRead) {
    const struct {
        const char* lines;
        // The expected list ends at the last picture with a caption and is not padded to the
        // number of pictures: of two pictures, caption1 alone gives one entry, while caption2
        // alone gives an empty entry and then "Two".
        std::vector<std::string> captions;
    } cases[] = {
        {"picture1=/x/1.jpg\r\npicture2=/x/2.jpg\r\n", {}},
        {"picture1=/x/1.jpg\r\ncaption1=One\r\npicture2=/x/2.jpg\r\n", {"One"}},
        {"picture1=/x/1.jpg\r\npicture2=/x/2.jpg\r\nCAPTION2=Two\r\n", {"", "Two"}},
        // A caption without its picture, or after the gap that ends the list, is no caption.
        {"picture1=/x/1.jpg\r\ncaption2=Stray\r\n", {}},
        {"picture1=/x/1.jpg\r\npicture3=/x/3.jpg\r\ncaption3=Three\r\n", {}},
        {"caption1=  \"Quoted\"  \r\npicture1=/x/1.jpg\r\n", {"Quoted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        test::WriteText(dir_ / "in.pma",
                        std::string("[Album]\r\nsectioncount=1\r\n[Section_1]\r\ncaption=S\r\n") + c.lines);
        const Album a = LoadAlbum(dir_ / "in.pma").album;
        ASSERT_EQ(a.sections.size(), 1u);
        EXPECT_EQ(a.sections[0].pictureCaptions, c.captions);
        // Numbered captions, read or ignored, must leave the section's own caption alone.
        EXPECT_EQ(a.sections[0].caption, "S");
    }
}

// Reads a sparse hand-written file: block names in any case, quoted values, a password stored in
// clear text and a name in Latin-1, where the byte E9 becomes the UTF-8 pair C3 A9. The third
// section is claimed by the count but has no block.
TEST_F(AlbumFile, ReadsDefaultsAndOlderForms) {
    test::WriteText(dir_ / "old.pma",
                    "[album]\r\nsectioncount=3\r\ntitle=\"Quoted\"\r\nftppassword=clear\r\n"
                    "[SECTION_1]\r\nthumbnailsonly=-1\r\nresizeimages=1\r\npicture1=/x/1.jpg\r\npicture3=/x/3.jpg\r\n"
                    "metatags1=<meta skipped>\r\n"
                    "[Section_2]\r\nthumbnailsperpage=0\r\nname=Caf\xE9 & <i>friends</i>\r\n");
    LoadedAlbum loaded = LoadAlbum(dir_ / "old.pma");
    const Album& a = loaded.album;
    // The name comes from the name key and not from the file, so a file without that key does not
    // become "old".
    EXPECT_EQ(a.name, "default album");
    EXPECT_EQ(a.title, "Quoted");
    EXPECT_EQ(a.ftpPassword, "clear");
    // A file without the key reads as 120, whereas a newly made album starts with 150, as
    // AlbumWithoutSections shows. The two defaults are separate.
    EXPECT_EQ(a.thumbnailSize, 120);
    ASSERT_EQ(a.sections.size(), 3u);
    const Section& s = a.sections[0];
    EXPECT_EQ(s.name, "unknown");
    EXPECT_EQ(s.created, "unknown");
    EXPECT_EQ(s.lastUploaded, "n/a");
    EXPECT_EQ(s.thumbnailsPerPage, 33);
    EXPECT_EQ(s.thumbnailsAcrossPage, 3);
    EXPECT_EQ(s.thumbnailWidth, 200);
    EXPECT_EQ(s.resizeWidth, 800);
    EXPECT_EQ(s.resizeHeight, 600);
    EXPECT_EQ(s.pageHeaderText, "click to see a larger image");
    // Flags are read as on from both 1 and -1. The file uses for each of these two the form that
    // the writer does not.
    EXPECT_TRUE(s.thumbnailsOnly);
    EXPECT_TRUE(s.resizeImages);
    EXPECT_EQ(s.pictures, std::vector<std::string>{"/x/1.jpg"}) << "the first gap ends the list";
    EXPECT_TRUE(s.metaTags.empty()) << "meta tags count from 0";
    // A picture that is not on disk is reported but stays in the section's list.
    EXPECT_EQ(loaded.missingPictures, std::vector<std::string>{"/x/1.jpg"});
    EXPECT_EQ(a.sections[1].thumbnailsPerPage, 0) << "brought into range only when shown";
    EXPECT_EQ(a.sections[1].name, "Caf\xC3\xA9 & <i>friends</i>");
    EXPECT_EQ(a.sections[2].name, "unknown") << "a missing block gives a default section";
}

// A few bytes can claim a huge number of sections, and each claimed one would cost a default
// section in memory. The reader therefore allows a limited number of missing blocks and reports
// when it stops short of the claim.
TEST_F(AlbumFile, AClaimedSectionCountIsBoundByTheBlocksTheFileHolds) {
    struct Case {
        std::string count;
        std::string blocks;  // the section blocks after the album block
        // The sections to be read are the claimed number, but at most 100 more than the blocks
        // held, and none for a negative claim. With 5 claimed and 2 blocks the limit is 102, so
        // all 5 are read; with 1000000 claimed and 1 block it is 101.
        std::size_t read;
        std::string report;  // empty: none
    } cases[] = {
        {"3", "[Section_1]\r\n[Section_2]\r\n[Section_3]\r\n", 3, ""},
        // Missing blocks of an honest count are default sections.
        {"5", "[Section_1]\r\n[Section_4]\r\n", 5, ""},
        {"-7", "[Section_1]\r\n", 0, ""},
        {"999999999", "", 100, "The album file claims 999999999 sections but holds 0; 100 were read."},
        {"1000000", "[Section_1]\r\nname=First\r\n", 101,
         "The album file claims 1000000 sections but holds 1; 101 were read."},
        // A block far out does not make the blocks before it count.
        {"0x7fffffff", "[Section_2147483647]\r\n[Section_0]\r\n", 101,
         "The album file claims 2147483647 sections but holds 1; 101 were read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sectioncount=" + c.count);
        // Parsing the text directly with an empty path needs no file. The count may also be
        // written in hexadecimal: 0x7fffffff is reported as 2147483647.
        const LoadedAlbum loaded = ParseAlbum("[Album]\r\nsectioncount=" + c.count + "\r\n" + c.blocks, {});
        EXPECT_EQ(loaded.album.sections.size(), c.read);
        EXPECT_EQ(loaded.warnings, c.report.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.report});
    }
}

TEST_F(AlbumFile, LoadingBoundsTheFileAndTheIndexPictureSize) {
    // The album's thumbnailsize: the index pictures' width, as a section's values are.
    struct SizeCase {
        std::string stored;
        // The width after loading, brought into the range 20 to 600: 19 and -5 give 20, and 601
        // gives 600. Text that is not a number is no width at all and gives the default 120, not
        // the nearer bound.
        int read;
    } sizes[] = {{"120", 120}, {"20", 20},   {"600", 600},        {"19", 20},          {"0", 20},
                 {"-5", 20},   {"601", 600}, {"2147483647", 600}, {"0x7fffffff", 600}, {"many", 120}};
    for (const SizeCase& c : sizes) {
        SCOPED_TRACE("thumbnailsize=" + c.stored);
        const fs::path file = dir_ / "size.pma";
        test::WriteText(file, "[Album]\r\nthumbnailsize=" + c.stored + "\r\n");
        EXPECT_EQ(LoadAlbum(file).album.thumbnailSize, c.read);
    }
    // A file past the bound is refused before it is read: a sparse file of nothing.
    struct FileCase {
        // The first size is one byte past the bound. The second is 2 GiB and is shifted as a
        // 64-bit number, since 2 shifted by 30 does not fit a 32-bit int.
        std::uint64_t size;
        bool refused;
    } files[] = {{kMaxAlbumFileBytes + 1, true}, {std::uint64_t{2} << 30, true}, {1 << 20, false}};
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.size);
        const fs::path file = dir_ / "big.pma";
        test::WriteText(file, "[Album]\r\ntitle=Big\r\n");
        // Growing the file fills it with zero bytes after the title line. The 1 MiB file shows
        // that this tail does not keep the title from being read.
        fs::resize_file(file, c.size);
        if (c.refused) {
            try {
                (void)LoadAlbum(file);
                // Reached only when the load did not throw, which would otherwise pass unnoticed.
                ADD_FAILURE() << "read";
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "The album file \"" + file.string() +
                              "\" is larger than 64 MB, which no album is; it was not read.");
            }
        } else {
            EXPECT_EQ(LoadAlbum(file).album.title, "Big");
        }
    }
}

// Each stored form is read, saved and looked for in the new text. Both 1 and -1 mean on, and a
// word such as "yes" means off. The writer knows one form for on, so a stored -1 comes back as 1.
TEST_F(AlbumFile, SendOnlyChangedFilesIsWrittenOnlyWhenOn) {
    const struct {
        const char* line;  // in the album block; empty: none
        bool on;
    } cases[] = {
        {"", false},
        {"sendchangedonly=0", false},
        {"sendchangedonly=1", true},
        {"sendchangedonly=-1", true},
        {"SendChangedOnly=1", true},
        {"sendchangedonly=yes", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::WriteText(dir_ / "in.pma", std::string("[Album]\r\ntitle=T\r\n") + c.line + "\r\nsectioncount=0\r\n");
        Album a = LoadAlbum(dir_ / "in.pma").album;
        EXPECT_EQ(a.sendChangedOnly, c.on);
        SaveAlbum(a, dir_ / "out.pma");
        const std::string text = test::ReadText(dir_ / "out.pma");
        // Off, the file is what it was before the setting existed: no line at all.
        EXPECT_EQ(text.find("sendchangedonly") == std::string::npos, !c.on) << text;
        // On, it ends the album block.
        EXPECT_EQ(text.ends_with("themename=\r\nsendchangedonly=1\r\n\r\n"), c.on) << text;
    }
}

// Each line is decoded by itself: valid UTF-8 is kept and anything else is taken as Latin-1. Were
// the whole file treated as Latin-1 because of picture2, the title's C3 89 would turn into C3 83
// C2 89.
TEST_F(AlbumFile, ALineThatIsNotUtf8SpoilsNoOtherLine) {
    // An older program wrote one Latin-1 file name into an otherwise UTF-8 album.
    const std::string utf8Photo = (dir_ / "caf\xC3\xA9.jpg").string();
    // This photo exists, so it must be absent from the missing list; that holds only if its name
    // comes through the reading unchanged.
    test::WriteText(utf8Photo, "jpeg");
    test::WriteText(dir_ / "mixed.pma",
                    "[Album]\r\nsectioncount=1\r\ntitle=\xC3\x89t\xC3\xA9\r\n[Section_1]\r\n"
                    "caption=Caf\xC3\xA9\r\npicture1=" +
                        utf8Photo + "\r\npicture2=" + (dir_ / "f\xEAte.jpg").string() + "\r\n");
    const LoadedAlbum loaded = LoadAlbum(dir_ / "mixed.pma");
    EXPECT_EQ(loaded.album.title, "\xC3\x89t\xC3\xA9");
    ASSERT_EQ(loaded.album.sections.size(), 1u);
    EXPECT_EQ(loaded.album.sections[0].caption, "Caf\xC3\xA9");
    EXPECT_EQ(loaded.album.sections[0].pictures,
              (std::vector<std::string>{utf8Photo, (dir_ / "f\xC3\xAAte.jpg").string()}));
    // The missing picture is reported under its converted name, the same text as in the section's
    // list.
    EXPECT_EQ(loaded.missingPictures, std::vector<std::string>{(dir_ / "f\xC3\xAAte.jpg").string()});
}

TEST_F(AlbumFile, ControlCharactersInValuesAreDropped) {
    using namespace std::string_literals;
    // The s suffix makes this a std::string that knows its length; as a plain literal it would end
    // at the first zero byte. Zero, escape (1B) and delete (7F) are dropped, while the tab in the
    // caption stays.
    test::WriteText(dir_ / "nul.pma",
                    "[Album]\r\nsectioncount=1\r\ntitle=Long\0 trip\x1B\r\n"
                    "[Section_1]\r\nname=\"S\0ummer\"\r\ncaption=a\tb\x7F\r\n"s);
    const LoadedAlbum loaded = LoadAlbum(dir_ / "nul.pma");
    EXPECT_EQ(loaded.album.title, "Long trip");
    ASSERT_EQ(loaded.album.sections.size(), 1u);
    EXPECT_EQ(loaded.album.sections[0].name, "Summer");
    EXPECT_EQ(loaded.album.sections[0].caption, "a\tb");
}

// Follows one sealed password through the loss and return of its key. The album must remember the
// stored text beside the empty password it shows, or a save made without the key would erase the
// password for good.
TEST_F(AlbumFile, APasswordThatCannotBeOpenedIsWrittenBackAsItWasStored) {
    Album a = SampleAlbum();
    SaveAlbum(a, dir_ / "first.pma");
    const std::string first = test::ReadText(dir_ / "first.pma");
    const std::size_t at = first.find("ftppassword=");
    const std::string sealedLine = first.substr(at, first.find("\r\n", at) - at);
    // Saved while the key is away: the password shows empty but is not lost.
    setenv("XDG_CONFIG_HOME", (dir_ / "elsewhere").c_str(), 1);
    LoadedAlbum away = LoadAlbum(dir_ / "first.pma");
    EXPECT_EQ(away.album.ftpPassword, "");
    SaveAlbum(away.album, dir_ / "second.pma");
    // The whole line must come back unchanged; sealing again would give another text even for the
    // same password.
    EXPECT_NE(test::ReadText(dir_ / "second.pma").find(sealedLine + "\r\n"), std::string::npos);
    setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    // With the key back, the copy saved without it opens to the first password.
    EXPECT_EQ(LoadAlbum(dir_ / "second.pma").album.ftpPassword, "pa ss=word");
    // A password typed anew is sealed anew; with no way to seal it, the save fails.
    away.album.ftpPassword = "typed";
    // The key is available again here, and the typed password must win over the sealed text that
    // the album still remembers.
    SaveAlbum(away.album, dir_ / "third.pma");
    EXPECT_EQ(LoadAlbum(dir_ / "third.pma").album.ftpPassword, "typed");
    // A plain file in the place of the configuration folder: nothing can be created below it, so
    // there is no key to seal with.
    test::WriteText(dir_ / "a file", "");
    setenv("XDG_CONFIG_HOME", (dir_ / "a file").c_str(), 1);
    EXPECT_THROW(SaveAlbum(away.album, dir_ / "fourth.pma"), Error);
    // The failure must come before the file is made, so that no album is left without its
    // password.
    EXPECT_FALSE(fs::exists(dir_ / "fourth.pma"));
}

// A path with no file is not an error: the load returns a default album, with -1 for the current
// section because there is none to select.
TEST_F(AlbumFile, MissingFileGivesAnEmptyDefaultAlbum) {
    LoadedAlbum loaded = LoadAlbum(dir_ / "nothing.pma");
    EXPECT_TRUE(loaded.album.sections.empty());
    EXPECT_EQ(loaded.album.title, "untitled");
    EXPECT_EQ(loaded.album.currentSection, -1);
}

TEST_F(AlbumFile, AlbumWithoutSections) {
    Album a;
    SaveAlbum(a, dir_ / "e.pma");
    std::string text = test::ReadText(dir_ / "e.pma");
    // These are the defaults of a new album. The last key is followed by an empty line that closes
    // the block even when no section comes after it.
    EXPECT_TRUE(text.ends_with("sectioncount=0\r\ntitle=untitled\r\nthumbnailsize=150\r\nthemename=\r\n\r\n"));
    EXPECT_EQ(text.find("ftppassword=\r\n") != std::string::npos, true) << "an empty password stays empty";
    EXPECT_EQ(LoadAlbum(dir_ / "e.pma").album.currentSection, -1);
}

TEST_F(AlbumFile, FailedSaveKeepsTheOldFileAndTheModifiedMark) {
    Album a = SampleAlbum();
    a.modified = true;
    // The folder does not exist, so the file cannot be written. The name, path and modified mark
    // may change only after a successful write; otherwise the name would now be "x" and the window
    // would take the album for saved.
    EXPECT_THROW(SaveAlbum(a, dir_ / "no folder" / "x.pma"), Error);
    EXPECT_TRUE(a.modified);
    EXPECT_EQ(a.name, "default album");
    EXPECT_TRUE(a.filePath.empty());
}

// With sample=1 a path is cut at "samples" and the rest is put under the application folder, with
// slashes for backslashes. The word is found in any case and inside a longer folder name:
// "MySamples\b.jpg" becomes "Samples/b.jpg" there, keeping its capital. A path without the word,
// or any other sample value, stays as stored.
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
    // Must come before the parsing, which takes the new start of the paths from it.
    SetAppDir(app);
    for (const auto& c : cases) {
        std::string text = "[Album]\r\nsample=" + std::to_string(c.sample) +
                           "\r\nsectioncount=1\r\n[Section_1]\r\nitemforindex=" + c.path + "\r\npicture1=" + c.path +
                           "\r\n";
        Album a = ParseAlbum(text, dir_ / "s.pma").album;
        EXPECT_EQ(a.sections[0].pictures[0], c.expected) << c.path << " sample=" << c.sample;
        // The index picture follows the same rule, so it still names one of the section's
        // pictures.
        EXPECT_EQ(a.sections[0].itemForIndex, c.expected);
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// Plain FTP is the default and leaves no line, so its text must equal that of an untouched album.
// Whole texts can be compared because the password is empty and therefore not sealed anew each
// time.
TEST(AlbumConnection, WrittenOnlyWhenNotPlainFtpAndReadBack) {
    test::TempFolder dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    const struct Case {
        ConnectionKind kind;
        const char* line;  // "" when no line is written
    } cases[] = {
        {ConnectionKind::Ftp, ""},
        {ConnectionKind::FtpTls, "connection=ftps\r\n"},
        {ConnectionKind::Sftp, "connection=sftp\r\n"},
        {ConnectionKind::WebDav, "connection=webdav\r\n"},
    };
    Album plain;
    plain.ftpHost = "example.org";
    const std::string plainText = AlbumFileText(plain);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Album album = plain;
        album.connection = c.kind;
        const std::string text = AlbumFileText(album);
        if (*c.line == '\0') {
            EXPECT_EQ(text, plainText);
        } else {
            // In the album block, right after its own keys.
            EXPECT_NE(text.find(std::string("themename=\r\n") + c.line + "\r\n"), std::string::npos) << text;
        }
        EXPECT_EQ(ParseAlbum(text, dir / "a.pma").album.connection, c.kind);
    }
}

// A missing or empty value means plain FTP, but an unknown word such as "scp" gives FTP over TLS:
// a connection kind this reader does not know must not lead to a password sent in clear text.
TEST(AlbumConnection, MissingIsFtpAndAnUnknownWordIsNeverClearText) {
    test::TempFolder dir;
    const struct Case {
        const char* block;
        ConnectionKind kind;
    } cases[] = {
        {"", ConnectionKind::Ftp},
        {"connection=\r\n", ConnectionKind::Ftp},
        {"connection=sftp\r\n", ConnectionKind::Sftp},
        {"Connection=ftps\r\n", ConnectionKind::FtpTls},
        {"connection=webdav\r\n", ConnectionKind::WebDav},
        {"connection=scp\r\n", ConnectionKind::FtpTls},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        const std::string text = std::string("[Album]\r\nftphost=example.org\r\n") + c.block + "sectioncount=0\r\n";
        EXPECT_EQ(ParseAlbum(text, dir / "a.pma").album.connection, c.kind);
    }
}

// Port 0 stands for "not given" and writes no line. A given port follows the connection line at
// the end of the album block.
TEST(AlbumPort, WrittenOnlyWhenGivenAndReadBack) {
    test::TempFolder dir;
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    Album plain;
    plain.ftpHost = "example.org";
    const std::string plainText = AlbumFileText(plain);
    EXPECT_EQ(plainText.find("ftpport"), std::string::npos) << "an album without a port is written as before";
    Album album = plain;
    album.connection = ConnectionKind::Sftp;
    album.ftpPort = 2222;
    const std::string text = AlbumFileText(album);
    EXPECT_NE(text.find("connection=sftp\r\nftpport=2222\r\n\r\n"), std::string::npos) << text;
    EXPECT_EQ(ParseAlbum(text, dir / "a.pma").album.ftpPort, 2222);
    const struct {
        const char* line;
        // The port after reading. 70000 lies above 65535, the highest port number, and "x" is no
        // number; both count as not given instead of being brought to a bound as the thumbnail
        // size is.
        int port;
    } cases[] = {{"", 0}, {"ftpport=21\r\n", 21}, {"ftpport=0\r\n", 0}, {"ftpport=70000\r\n", 0}, {"ftpport=x\r\n", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string block = std::string("[Album]\r\nftphost=example.org\r\n") + c.line + "sectioncount=0\r\n";
        EXPECT_EQ(ParseAlbum(block, dir / "a.pma").album.ftpPort, c.port);
    }
}

}  // namespace
}  // namespace pm
