// The commit step, the show step and the node click.
#include "album/album_file.h"
#include "platform/error.h"
#include "platform/text_format.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Drives the album editor through its scripted host and checks how values travel between the
// editing views and the stored sections. Selecting a node first commits the views into the current
// section, and only then makes the new node current and, for a section, fills the views from it;
// saving commits first too. A size that is not a number makes that commit throw, which stops
// whatever asked for it. The later tests cover the way back, where stored values are brought into
// range or matched to the theme catalogue, and the figures worked out from the picture list.
TEST_F(EditingTest, CommitStoresEveryViewIntoTheCurrentSection) {
    StartAlbum();
    const int s = AddSection("Trip");
    SectionViews& v = editor.views;
    v.caption = "Caption";
    v.description = "Line one\nLine two";
    v.itemForIndex = "/p/index.jpg";
    v.thumbnailsPerPage = 12;
    v.thumbnailsAcrossPage = 4;
    v.thumbnailWidth = 150;
    v.thumbnailsOnly = true;
    v.themeIndex = 1;
    v.resizeImages = true;
    // The views hold the sizes as typed text; the commit turns them into integers, which is the
    // step that can fail.
    v.resizeWidth = "640";
    v.resizeHeight = "480";
    v.showPageHeader = true;
    v.pageHeaderText = "head";
    v.showPageFooter = true;
    v.pageFooterText = "foot";
    v.shownTab = kTabSection;
    v.pictures = {"/p/a.jpg", "/p/b.jpg"};
    v.metaTags = {"<meta name=\"AUTHOR\" content=\"me\">"};
    // Read before the commit, to show at the end that the section's creation stamp is not
    // rewritten by it.
    const std::string created = SectionAt(s).created;

    editor.PreserveCurrentData();

    const Section& t = SectionAt(s);
    EXPECT_EQ(t.caption, "Caption");
    EXPECT_EQ(t.description, "Line one\nLine two");
    EXPECT_EQ(t.itemForIndex, "/p/index.jpg");
    EXPECT_EQ(t.thumbnailsPerPage, 12);
    EXPECT_EQ(t.thumbnailsAcrossPage, 4);
    EXPECT_EQ(t.thumbnailWidth, 150);
    EXPECT_TRUE(t.thumbnailsOnly);
    // The section keeps the theme by name, so view index 1 is stored as the catalogue entry at
    // that place.
    EXPECT_EQ(t.themeName, "Green");
    EXPECT_TRUE(t.resizeImages);
    EXPECT_EQ(t.resizeWidth, 640);
    EXPECT_EQ(t.resizeHeight, 480);
    EXPECT_TRUE(t.showPageHeader);
    EXPECT_EQ(t.pageHeaderText, "head");
    EXPECT_TRUE(t.showPageFooter);
    EXPECT_EQ(t.pageFooterText, "foot");
    EXPECT_EQ(t.lastTab, kTabSection);
    EXPECT_EQ(t.pictures, v.pictures);
    EXPECT_EQ(t.metaTags, v.metaTags);
    EXPECT_EQ(t.name, "Trip");
    EXPECT_EQ(t.created, created);
}

struct BadSize {
    const char* width;
    const char* height;
    const char* message;
    int storedWidth;  // what the section holds afterwards (800 = untouched)
};

// GoogleTest calls this to describe the parameter when a case fails, instead of dumping its bytes.
void PrintTo(const BadSize& c, std::ostream* os) { *os << "width '" << c.width << "' height '" << c.height << "'"; }

class CommitFailure : public EditingTest, public ::testing::WithParamInterface<BadSize> {};

// The commit stores field by field and does not roll back. Caption, theme, resize switch and width
// go in before the height is parsed; header text and pictures come after it, so they keep their
// earlier values.
TEST_P(CommitFailure, StopsWithTheMessageAfterStoringTheEarlierFields) {
    StartAlbum();
    const int s = AddSection("Trip");
    editor.views.caption = "kept";
    editor.views.themeIndex = 1;
    editor.views.resizeImages = true;
    editor.views.resizeWidth = GetParam().width;
    editor.views.resizeHeight = GetParam().height;
    editor.views.pageHeaderText = "not reached";
    editor.views.pictures = {"/p/a.jpg"};
    try {
        editor.PreserveCurrentData();
        // FAIL leaves the test body at once, so the checks on the section run only after an Error
        // was caught.
        FAIL() << "the commit did not fail";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
    const Section& t = SectionAt(s);
    EXPECT_EQ(t.caption, "kept");
    EXPECT_EQ(t.themeName, "Green");
    EXPECT_TRUE(t.resizeImages);
    EXPECT_EQ(t.resizeWidth, GetParam().storedWidth);
    // Either the width or the height is bad in each case, so the height never gets past its
    // initial 600.
    EXPECT_EQ(t.resizeHeight, 600);
    EXPECT_EQ(t.pageHeaderText, "click to see larger image");
    EXPECT_TRUE(t.pictures.empty());
}

// The first four cases fail on the width, leaving 800. The last two have a good width, so 1024 is
// already stored when the height fails.
INSTANTIATE_TEST_SUITE_P(Sizes, CommitFailure,
                         ::testing::Values(BadSize{"abc", "600", "'abc' is not a valid integer value", 800},
                                           BadSize{"", "600", "'' is not a valid integer value", 800},
                                           BadSize{"12x", "600", "'12x' is not a valid integer value", 800},
                                           BadSize{"99999999999", "600", "'99999999999' is not a valid integer value",
                                                   800},
                                           BadSize{"1024", "abc", "'abc' is not a valid integer value", 1024},
                                           BadSize{"1024", "6 0", "'6 0' is not a valid integer value", 1024}));

TEST(IntegerFromText, AcceptsWholeNumbersWithLeadingBlanksAndSign) {
    EXPECT_EQ(IntegerFromText("800"), 800);
    EXPECT_EQ(IntegerFromText("  42"), 42);
    EXPECT_EQ(IntegerFromText("-5"), -5);
    EXPECT_EQ(IntegerFromText("2147483647"), 2147483647);
    // One above the largest 32-bit int: overflow is an error, not a wrapped or clamped value.
    EXPECT_THROW(IntegerFromText("2147483648"), Error);
    EXPECT_THROW(IntegerFromText("-"), Error);
    EXPECT_THROW(IntegerFromText("0x10"), Error);
}

// The commit runs before the current node changes. When it throws, section Two stays current and
// the typed text stays in its view, whether the target was another section or the album root.
TEST_F(EditingTest, FailedCommitStopsTheSwitchToAnotherNode) {
    StartAlbum();
    AddSection("One");
    const int two = AddSection("Two");
    editor.views.resizeWidth = "abc";
    EXPECT_THROW(editor.SelectNode(0), Error);
    EXPECT_EQ(editor.CurrentSectionIndex(), two);
    EXPECT_EQ(editor.views.resizeWidth, "abc");
    EXPECT_THROW(editor.SelectNode(-1), Error);
    EXPECT_EQ(editor.CurrentNode(), TreeNode::Section);
}

TEST_F(EditingTest, FailedCommitStopsSaveAndLeavesTheFileAsItWas) {
    StartAlbum();
    AddSection("Trip");
    const std::filesystem::path file = app / "saves" / "trip.pma";
    std::filesystem::create_directories(file.parent_path());
    host.albumToSave = file.string();
    // This first save succeeds, so there is a file whose text can be compared after the failed
    // one.
    editor.Save();
    const std::string before = ReadText(file);
    editor.views.caption = "changed";
    editor.CaptionEdited("changed");
    editor.views.resizeHeight = "abc";
    EXPECT_THROW(editor.Save(), Error);
    EXPECT_EQ(ReadText(file), before);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    // A fresh path shows that the commit fails before the target file is created, not just before
    // it is filled.
    host.albumToSave = (app / "saves" / "other.pma").string();
    EXPECT_THROW(editor.SaveAs(), Error);
    EXPECT_FALSE(std::filesystem::exists(app / "saves" / "other.pma"));
}

TEST_F(EditingTest, RootAndBackShowsExactlyTheValuesTypedBefore) {
    StartAlbum();
    const int s = AddSection("Trip");
    editor.views.caption = "typed";
    editor.views.resizeWidth = "1024";
    editor.views.thumbnailsAcrossPage = 5;
    editor.views.shownTab = kTabSection;
    editor.views.pictures = {"/p/a.jpg"};
    editor.SelectNode(-1);
    EXPECT_EQ(editor.switches.tabState, TabState::AlbumRoot);
    EXPECT_FALSE(editor.switches.sectionCommandsOn);
    editor.views.caption = "scribble";  // the section views are hidden now; nothing stores them
    // Selecting the root while it is already current must not commit. If it did, "scribble" would
    // replace "typed" in the section and the caption check below would fail.
    editor.SelectNode(-1);
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.caption, "typed");
    EXPECT_EQ(editor.views.resizeWidth, "1024");
    EXPECT_EQ(editor.views.thumbnailsAcrossPage, 5);
    EXPECT_EQ(editor.views.shownTab, kTabSection);
    EXPECT_EQ(editor.views.pictures, std::vector<std::string>{"/p/a.jpg"});
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_TRUE(editor.switches.sectionCommandsOn);
}

TEST_F(EditingTest, NodeClickLeavesModifiedAsItWas) {
    StartAlbum();
    const int s = AddSection("Trip");
    // Both starting values are needed: one catches a click that sets the flag, the other a click
    // that clears it.
    for (const bool modified : {false, true}) {
        editor.EditedAlbum().modified = modified;
        editor.SelectNode(-1);
        EXPECT_EQ(editor.EditedAlbum().modified, modified);
        editor.SelectNode(s);
        EXPECT_EQ(editor.EditedAlbum().modified, modified);
    }
}

struct RangeCase {
    int stored;
    int shown;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.stored << " shows " << c.shown; }

class OutOfRange : public EditingTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(OutOfRange, PerPageIsBroughtIntoRangeWhenShownAndStoredAtTheNextCommit) {
    StartAlbum();
    const int s = AddSection("Trip");
    // The section must be left before its stored value is changed directly; otherwise the next
    // node change would commit the views over it.
    editor.SelectNode(-1);
    SectionAt(s).thumbnailsPerPage = GetParam().stored;
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.thumbnailsPerPage, GetParam().shown);
    // Leaving the section commits the corrected view, so a stored 500 is shown as 100 and then
    // stored as 100.
    editor.SelectNode(-1);
    EXPECT_EQ(SectionAt(s).thumbnailsPerPage, GetParam().shown);
}

// The range is 1 to 100: values outside go to the nearer end, and 45 passes unchanged.
INSTANTIATE_TEST_SUITE_P(PerPage, OutOfRange,
                         ::testing::Values(RangeCase{500, 100}, RangeCase{0, 1}, RangeCase{-3, 1}, RangeCase{45, 45}));

TEST_F(EditingTest, ShowStepUsesTheIndexPictureOrItsPlaceholder) {
    StartAlbum();
    const int s = AddSection("Trip");
    editor.SelectNode(-1);
    // One letter is not a picture, yet the path is still chosen as the preview, so the choice does
    // not depend on decoding the file.
    WriteText(app / "pics" / "idx.jpg", "x");
    SectionAt(s).itemForIndex = (app / "pics" / "idx.jpg").string();
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.indexPreview, app / "pics" / "idx.jpg");
    EXPECT_EQ(editor.views.picturePreview, AlbumEditor::NoImagePath());
    editor.SelectNode(-1);
    SectionAt(s).itemForIndex = (app / "pics" / "gone.jpg").string();
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.indexPreview, AlbumEditor::NoIndexImagePath());
}

// With "Blue" at 0 and 2, the later entry wins. A name missing from the catalogue selects index 0,
// unlike a rescan, which selects nothing.
TEST_F(EditingTest, ShowStepSelectsTheLastThemeOfTheNameOrTheFirst) {
    editor.SetThemes(Catalogue({"Blue", "Green", "Blue"}));
    StartAlbum();
    const int s = AddSection("Trip");
    editor.SelectNode(-1);
    SectionAt(s).themeName = "Blue";
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.themeIndex, 2);
    editor.SelectNode(-1);
    SectionAt(s).themeName = "Gone";
    editor.SelectNode(s);
    EXPECT_EQ(editor.views.themeIndex, 0);
}

TEST_F(EditingTest, UpdateStuffShowsTheFiguresOfThePictureList) {
    StartAlbum();
    AddSection("Trip");
    WriteText(app / "a.jpg", std::string(1536, 'x'));
    // The same path 31 times: repeats count each time, giving 31 * 1536 = 47616 bytes, and at 30
    // per page the one left over needs a second page.
    editor.views.pictures.assign(31, (app / "a.jpg").string());
    // Cleared first, so that the flag found set below must come from the change handler.
    editor.EditedAlbum().modified = false;
    editor.ThumbnailsPerPageChanged(30);
    EXPECT_EQ(editor.views.imagesCount, 31);
    EXPECT_EQ(editor.views.pagesCount, 2);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(editor.views.sizeText, SizeText(31 * 1536));
    editor.ThumbnailsAcrossChanged(10);
    EXPECT_EQ(editor.views.rowWidth, 10 * 200 + 18);
    // Changing the number across only alters the layout; changing the width, as below, marks the
    // thumbnails stale.
    EXPECT_FALSE(SectionAt(0).thumbnailsStale);
    editor.ThumbnailWidthChanged(600);
    EXPECT_EQ(editor.views.rowWidth, 6018);
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
}

// The selection is carried over by name, not by index. "Green" matches "GREEN" at 1 before the
// exact spelling at 2, and the index theme "Blue", now gone, becomes -1.
TEST_F(EditingTest, ThemesRescannedKeepsTheSelectedNamesIgnoringCase) {
    StartAlbum();
    AddSection("Trip");
    editor.views.themeIndex = 1;  // Green
    editor.SetIndexTheme(0);      // Blue
    editor.ThemesRescanned(Catalogue({"Amber", "GREEN", "Green"}));
    EXPECT_EQ(editor.views.themeIndex, 1);
    EXPECT_EQ(editor.indexThemeIndex, -1);
    // The commit takes the spelling of the new catalogue, so the stored name changes from "Green"
    // to "GREEN".
    editor.PreserveCurrentData();
    EXPECT_EQ(SectionAt(0).themeName, "GREEN");
    editor.ThemesRescanned(Catalogue({"Amber"}));
    EXPECT_EQ(editor.views.themeIndex, -1);
    // With no theme selected, the commit stores an empty name instead of keeping the old one.
    editor.PreserveCurrentData();
    EXPECT_EQ(SectionAt(0).themeName, "");
}

}  // namespace
}  // namespace pm::test
