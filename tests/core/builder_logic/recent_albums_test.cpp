/*
 * Checks the list of recently opened albums through its file: a state line, then five lines for
 * each album, all ended by CR LF. Load reads the list and returns whether the welcome page has to
 * be written again. AddOrUpdate changes entries, and Save writes the list with a state that the
 * next Load judges. Most tests follow that path with files in a temporary folder, some with
 * damaged or overlong content.
 */
#include "builder_logic/recent_albums.h"

#include <gtest/gtest.h>

#include <clocale>

#include "builder_logic/welcome_page.h"
#include "platform/clock.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

constexpr std::time_t kDay1 = 1125532800;  // 1 September 2005
// One day of 86400 seconds later, enough to change the date text.
constexpr std::time_t kDay2 = kDay1 + 86400;

class Recent : public ::testing::Test {
protected:
    // The date text depends on the locale, so it is fixed for every test.
    void SetUp() override { std::setlocale(LC_TIME, "C"); }
    test::TempFolder dir_;
    std::filesystem::path file_ = dir_ / "history.data";
    std::filesystem::path page_ = dir_ / "index.htm";
};

TEST_F(Recent, FirstStartThenOneAlbumOpened) {
    RecentAlbums list;
    EXPECT_TRUE(list.Load(file_, page_));
    EXPECT_TRUE(list.Entries().empty());
    list.AddOrUpdate("Trip", "/a/Trip.pma", 3, 40, kDay1);
    // Touch makes Save write the state 9999, which asks the next start for a new page.
    list.Touch();
    list.Save(file_);
    EXPECT_EQ(test::ReadText(file_), "9999\r\nTrip\r\n/a/Trip.pma\r\n3\r\n40\r\n" + ShortDateText(kDay1) + "\r\n");
}

TEST_F(Recent, AQuietRunKeepsThePage) {
    test::WriteText(file_, "9999\r\nTrip\r\n/a/Trip.pma\r\n3\r\n40\r\n01/09/05\r\n");
    RecentAlbums list;
    EXPECT_TRUE(list.Load(file_, page_)) << "state 9999 asks for a new page";
    // Nothing changed since loading, so this save replaces 9999 with a state that lets the
    // existing page stand.
    list.Save(file_);
    test::WriteText(page_, "page");
    RecentAlbums next;
    EXPECT_FALSE(next.Load(file_, page_));
    EXPECT_EQ(next.Entries().size(), 1u);
    EXPECT_TRUE(next.Load(file_, dir_ / "gone.htm")) << "no page on disk: write it";
}

// The file path identifies an album, not its title. The second /x/a.pma replaces title, counts and
// date in place, so it stays at index 0, while /X/a.pma is a different album.
TEST_F(Recent, SameAlbumTwiceKeepsOneEntryWithTheLaterDate) {
    RecentAlbums list;
    list.Load(file_, page_);
    list.AddOrUpdate("A", "/x/a.pma", 1, 1, kDay1);
    list.AddOrUpdate("B", "/x/b.pma", 1, 1, kDay1);
    list.AddOrUpdate("A2", "/x/a.pma", 2, 5, kDay2);
    list.AddOrUpdate("a", "/X/a.pma", 1, 1, kDay1);  // letter case counts
    ASSERT_EQ(list.Entries().size(), 3u);
    EXPECT_EQ(list.Entries()[0].title, "A2");
    EXPECT_EQ(list.Entries()[0].sectionCount, "2");
    EXPECT_EQ(list.Entries()[0].lastOpened, ShortDateText(kDay2));
    list.Save(file_);
    EXPECT_TRUE(test::ReadText(file_).starts_with("3\r\n")) << "entries added without the Save command";
}

// Of 52 stored entries the first three, /p0 to /p2, are dropped, which leaves /p3 in front. Adding
// one more to the full list pushes out /p3 as well.
TEST_F(Recent, HoldsAtMost49Entries) {
    std::string text = "0\r\n";
    for (int i = 0; i < 52; ++i) text += "T" + std::to_string(i) + "\r\n/p" + std::to_string(i) + "\r\n1\r\n1\r\nd\r\n";
    test::WriteText(file_, text);
    RecentAlbums list;
    list.Load(file_, page_);
    ASSERT_EQ(list.Entries().size(), 49u);
    EXPECT_EQ(list.Entries().front().filePath, "/p3") << "a longer file keeps its last 49";
    list.AddOrUpdate("new", "/new", 1, 1, kDay1);
    ASSERT_EQ(list.Entries().size(), 49u);
    EXPECT_EQ(list.Entries().front().filePath, "/p4") << "the oldest is dropped";
    EXPECT_EQ(list.Entries().back().filePath, "/new");
    list.Save(file_);
    EXPECT_FALSE(test::ReadText(file_).starts_with("0\r\n")) << "the page must be written again";
}

// The text ends in the third line of the entry, without a line end. What was read is kept, and the
// lines that are lacking become empty texts.
TEST_F(Recent, FileThatBreaksOffInsideAnEntry) {
    test::WriteText(file_, "0\r\nTrip\r\n/a/Trip.pma\r\n3");
    RecentAlbums list;
    list.Load(file_, page_);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].sectionCount, "3");
    EXPECT_EQ(list.Entries()[0].pictureCount, "");
}

// Each line is decoded for itself. The lone byte EA is not valid UTF-8, so it is taken as a
// single-byte character and becomes C3 AA, while the path is valid and stays as it is. The control
// byte 01 and the NUL are removed, which turns the count into "41". The `s` suffix keeps the text
// from ending at the NUL.
TEST_F(Recent, LinesAreDecodedOneByOneAndLoseControlCharacters) {
    using namespace std::string_literals;
    // A title written by an older program, a path in UTF-8, a NUL in the picture count.
    test::WriteText(file_, "0\r\nF\xEAte\x01\r\n/a/\xC3\xA9t\xC3\xA9.pma\r\n3\r\n4\0\x31\r\n01/09/05\r\n"s);
    RecentAlbums list;
    list.Load(file_, page_);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Entries()[0].title, "F\xC3\xAAte");
    EXPECT_EQ(list.Entries()[0].filePath, "/a/\xC3\xA9t\xC3\xA9.pma");
    EXPECT_EQ(list.Entries()[0].pictureCount, "41");
}

}  // namespace
}  // namespace pm
