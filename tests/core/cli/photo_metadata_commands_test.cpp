// new takes each picture's caption from its photo and, with --sort date, puts the pictures
// in the order they were taken; info lists each picture with its caption and date taken;
// build leaves the photos' location out unless the preference or --keep-location keeps it.
#include <gtest/gtest.h>

#include "support/run_process.h"
#include "support/tagged_photo.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Checks how the tags inside photos reach the album, the info listing and the built site. SetUp
// writes four photos whose tags differ in kind and whose dates include a tie and a gap; NewAlbum
// then runs "new" on their folder and returns the picture lines of the album file for comparison.
// The info and build tests call NewAlbum for the file it leaves behind and ignore its result.
// Photo and Env keep photos, configuration and album below one temporary folder.
class PhotoMetadataCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // In name order: a late photo, an early one, one without a date, one as early as b.
        test::WriteTaggedPhoto(Photo("a.jpg"),
                               {"-IPTC:Caption-Abstract=Evening", "-EXIF:DateTimeOriginal=2024:05:06 18:00:00"}, 1);
        test::WriteTaggedPhoto(Photo("b.jpg"),
                               {"-XMP-dc:Description=Morning", "-EXIF:DateTimeOriginal=2024:05:06 08:00:00"}, 2);
        test::WriteTaggedPhoto(Photo("c.jpg"), {"-EXIF:ImageDescription=Undated"}, 3);
        // With "#" exiftool writes the value as given, here without seconds. It has to count as
        // 08:00:00 and so tie with b.jpg. This photo has no caption.
        test::WriteTaggedPhoto(Photo("d.jpg"), {"-EXIF:DateTimeOriginal#=2024:05:06 08:00"}, 4);
    }
    std::string Photo(const char* name) const { return (dir_ / "photos" / name).string(); }
    std::map<std::string, std::string> Env() const {
        return {{"XDG_CONFIG_HOME", (dir_ / "config").string()}, {"LC_ALL", "C"}};
    }
    std::string NewAlbum(const std::vector<std::string>& extra) const {
        std::vector<std::string> args{"new", (dir_ / "t.pma").string(), "--section", "Day", (dir_ / "photos").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto r = test::RunCli(args, Env());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const std::string text = test::ReadText(dir_ / "t.pma");
        // Cuts from "picture1=" up to the blank line that ends the section, so the last line comes
        // back without its line end. An album without pictures would make substr throw, which
        // fails the test.
        const auto from = text.find("picture1=");
        return text.substr(from, text.find("\r\n\r\n", from) - from);
    }
    test::TempFolder dir_;
};

TEST_F(PhotoMetadataCommands, NewTakesTheCaptionsOfThePhotos) {
    // d.jpg has no caption, so there is no caption4 line, not an empty one.
    EXPECT_EQ(NewAlbum({}), "picture1=" + Photo("a.jpg") + "\r\ncaption1=Evening\r\npicture2=" + Photo("b.jpg") +
                                "\r\ncaption2=Morning\r\npicture3=" + Photo("c.jpg") +
                                "\r\ncaption3=Undated\r\npicture4=" + Photo("d.jpg"));
}

TEST_F(PhotoMetadataCommands, NewSortsByDateTakenWithTiesAndUndatedInNameOrder) {
    // b.jpg and d.jpg share 08:00:00 and keep their name order, a.jpg follows with 18:00:00, and
    // the undated c.jpg comes last. Captions are renumbered with their pictures: "Evening" moves
    // from caption1 to caption3.
    EXPECT_EQ(NewAlbum({"--sort", "date"}),
              "picture1=" + Photo("b.jpg") + "\r\ncaption1=Morning\r\npicture2=" + Photo("d.jpg") + "\r\npicture3=" +
                  Photo("a.jpg") + "\r\ncaption3=Evening\r\npicture4=" + Photo("c.jpg") + "\r\ncaption4=Undated");
    const std::string text = test::ReadText(dir_ / "t.pma");
    // The index picture is chosen after sorting; in name order it would have been a.jpg.
    EXPECT_NE(text.find("itemforindex=" + Photo("b.jpg") + "\r\n"), std::string::npos) << "the first picture";

    const auto wrong = test::RunCli({"new", (dir_ / "u.pma").string(), "--sort", "name"}, Env());
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_NE(wrong.err.find("--sort takes \"date\""), std::string::npos) << wrong.err;
}

TEST_F(PhotoMetadataCommands, InfoListsEachPictureWithItsCaptionAndDateTaken) {
    NewAlbum({});
    const auto r = test::RunCli({"info", (dir_ / "t.pma").string()}, Env());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto pictures = r.out.find("Pictures of Day:\n");
    ASSERT_NE(pictures, std::string::npos) << r.out;
    // c.jpg gets no date line and d.jpg no caption line. The dates are month, day, year, so
    // 2024:05:06 reads 05/06/24.
    EXPECT_EQ(r.out.substr(pictures),
              "Pictures of Day:\n  " + Photo("a.jpg") +
                  "\n    Caption: Evening\n    Date Taken: 05/06/24 18:00:00\n  " + Photo("b.jpg") +
                  "\n    Caption: Morning\n    Date Taken: 05/06/24 08:00:00\n  " + Photo("c.jpg") +
                  "\n    Caption: Undated\n  " + Photo("d.jpg") + "\n    Date Taken: 05/06/24 08:00:00\n");
}

TEST_F(PhotoMetadataCommands, BuildLeavesTheLocationOutUnlessThePreferenceOrTheOptionKeepsIt) {
    // Places the location in two kinds of tag, coordinates and a city name, so that removing just
    // one of them is noticed.
    test::TagPhoto(Photo("a.jpg"), {"-GPSLatitude=51.3811", "-GPSLatitudeRef=N", "-IPTC:City=Bath"});
    NewAlbum({});
    // Has to be read after the tagging, or the comparisons below would be with a photo that has no
    // location.
    const std::string original = test::ReadText(Photo("a.jpg"));
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string preferences;  // pelmora.ini; empty: none
        bool removed;
    } cases[] = {
        {"at first", {}, "", true},
        {"--keep-location", {"--keep-location"}, "", false},
        {"the preference off", {}, "[Privacy]\r\nRemoveLocation=0\r\n", false},
        {"the preference on", {}, "[Privacy]\r\nRemoveLocation=1\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the preferences of the case before, since an empty string stands for no file at
        // all. The site is kept, so each later case must replace the p0.jpg of the one before it:
        // the last case turns a copy with the location into one without.
        std::filesystem::remove_all(dir_ / "config");
        if (!c.preferences.empty()) test::WriteText(dir_ / "config" / "pelmora" / "pelmora.ini", c.preferences);
        std::vector<std::string> args{"build", (dir_ / "t.pma").string(), (dir_ / "site").string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = test::RunCli(args, Env());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto built = dir_ / "site" / "Day" / "p0.jpg";
        if (c.removed) {
            EXPECT_EQ(test::ExiftoolLocation(built), "");
        } else {
            // When the location stays, the copy is the photo byte for byte, not a rewritten one.
            EXPECT_EQ(test::ReadText(built), original);
        }
        // In all four cases the user's own photo must stay untouched, as only the copy may lose
        // its tags.
        EXPECT_EQ(test::ReadText(Photo("a.jpg")), original);
    }
}

}  // namespace
}  // namespace pm
