// The picture viewer's texts and its moving through the list.
#include "builder_logic/picture_viewer_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <clocale>

#include "platform/clock.h"
#include "platform/error.h"
#include "support/tagged_photo.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

// Positions count from zero and the caption from one: two Next calls from position 0 reach
// position 2, which is "/p/2.jpg" and "[3 of 12]".
TEST(PictureViewerStateTest, TheCaptionAndTheButtonsFollowThePosition) {
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back("/p/" + std::to_string(i) + ".jpg");
    PictureViewerState state(twelve);
    EXPECT_EQ(state.Caption(), "Image Viewer [1 of 12]");
    EXPECT_FALSE(state.CanGoBack());
    EXPECT_TRUE(state.CanGoForward());
    state.Next();
    state.Next();
    EXPECT_EQ(state.Caption(), "Image Viewer [3 of 12]");
    EXPECT_EQ(state.Current(), "/p/2.jpg");
    state.Choose(11);
    EXPECT_FALSE(state.CanGoForward());
    EXPECT_TRUE(state.CanGoBack());
    state.Next();  // nothing beyond the end
    EXPECT_EQ(state.Position(), 11);
    state.Previous();
    EXPECT_EQ(state.Caption(), "Image Viewer [11 of 12]");
    // Twelve entries have the indices 0 to 11, so 12 is refused without an error and the position
    // stays at 10, where Previous left it.
    state.Choose(12);  // not an entry
    EXPECT_EQ(state.Position(), 10);
}

TEST(PictureViewerStateTest, OnePictureHasNeitherButton) {
    PictureViewerState state({"/p/only.jpg"});
    EXPECT_EQ(state.Caption(), "Image Viewer [1 of 1]");
    EXPECT_FALSE(state.CanGoBack());
    EXPECT_FALSE(state.CanGoForward());
    // An empty list is refused at construction, so a state that exists has a current picture.
    EXPECT_THROW(PictureViewerState({}), Error);
}

TEST(PictureViewerStateTest, AFileShowsItsSizeAndDateAndAMissingOneDots) {
    // The expected "1.50K" needs the C locale's decimal point. The call changes the locale of the
    // whole process.
    std::setlocale(LC_ALL, "C");
    test::TempFolder folder;
    const auto file = folder / "photo.jpg";
    // 1536 bytes divided by 1024 is 1.5, shown with two decimals as "1.50K".
    test::WriteText(file, std::string(1536, 'x'));
    const std::time_t when = 1135000000;
    const utimbuf times{when, when};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
    ::chmod(file.c_str(), 0444);  // read-only: its real size all the same
    const PictureFileFacts facts = ReadPictureFileFacts(file);
    EXPECT_TRUE(facts.exists);
    EXPECT_EQ(facts.sizeText, "1.50K");
    EXPECT_EQ(facts.dateText, DateTimeText(when));
    ::chmod(file.c_str(), 0644);
    const PictureFileFacts missing = ReadPictureFileFacts(folder / "gone.jpg");
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing.sizeText, "....");
    EXPECT_EQ(missing.dateText, "....");
    EXPECT_EQ(missing.dateTakenText, "....");
    // An empty text means that the file was read but holds no date taken, while the dots mean that
    // there is no file.
    EXPECT_EQ(facts.dateTakenText, "") << "no JPEG, no date taken";
}

TEST(PictureViewerStateTest, ThePicturesCaptionAndThePhotosDateTaken) {
    std::setlocale(LC_ALL, "C");
    test::TempFolder folder;
    const auto dated = folder / "dated.jpg";
    // The tag's 2024:05:06 comes out as month, day and two-digit year. The photo also carries its
    // own caption, so that a reader taking captions from the file would have one to find.
    test::WriteTaggedPhoto(dated, {"-EXIF:DateTimeOriginal=2024:05:06 07:15:30", "-IPTC:Caption-Abstract=ignored"});
    EXPECT_EQ(ReadPictureFileFacts(dated).dateTakenText, "05/06/24 07:15:30");

    // The caption is the album's, as edited, not the photo's.
    PictureViewerState state({dated.string(), "/p/b.jpg", "/p/c.jpg"}, {"Fog", "", "Nets"});
    // Captions pair with the paths by index, so the empty second text keeps "Nets" on the third
    // picture.
    EXPECT_EQ(state.CurrentCaption(), "Fog");
    state.Next();
    EXPECT_EQ(state.CurrentCaption(), "");
    state.Next();
    EXPECT_EQ(state.CurrentCaption(), "Nets");
    // Without a list of captions the current caption is empty and not an error.
    PictureViewerState without({"/p/a.jpg"});
    EXPECT_EQ(without.CurrentCaption(), "");
}

}  // namespace
}  // namespace pm
