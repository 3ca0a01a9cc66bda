// Adding and deleting sections, and meta tags.
#include "support/scripted_editing_host.h"
#include "platform/clock.h"

namespace pm::test {
namespace {

TEST_F(EditingTest, AddSectionCreatesADefaultSectionAndShowsIt) {
    StartAlbum();
    editor.views.shownTab = kTabTheme;
    editor.Album().modified = false;
    const int s = AddSection("Summer2005");
    ASSERT_EQ(s, 0);
    const TSectionInfo& t = Section(s);
    EXPECT_EQ(t.name, "Summer2005");
    EXPECT_EQ(t.created, ShortDateText(clock.Now()));
    EXPECT_EQ(t.lastuploaded, "");
    EXPECT_EQ(t.filesize, 0);
    EXPECT_FALSE(t.thumbnailsstale);
    EXPECT_EQ(t.themeName, "Blue");
    EXPECT_EQ(t.thumbnailsperpage, 30);
    EXPECT_EQ(t.thumbnailsacrosspage, 3);
    EXPECT_EQ(t.thumbnailwidth, 200);
    EXPECT_EQ(t.pageheadertext, "click to see larger image");
    EXPECT_EQ(t.resizewidth, 800);
    EXPECT_EQ(t.resizeheight, 600);
    EXPECT_EQ(t.lasttab, kTabTheme);
    EXPECT_EQ(editor.CurrentNode(), TreeNode::Section);
    EXPECT_EQ(editor.switches.tabState, 2);
    EXPECT_TRUE(editor.switches.sectionCommandsOn);
    EXPECT_TRUE(editor.Album().modified);
    EXPECT_EQ(host.tips, (std::vector<std::pair<std::string, int>>{{"tip_add.htm", 2}}));
    EXPECT_EQ(editor.views.picturePreview, AlbumEditor::NoImagePath());
    EXPECT_EQ(editor.views.indexPreview, AlbumEditor::NoIndexImagePath());
}

TEST_F(EditingTest, AddSectionCancelledChangesNothing) {
    StartAlbum();
    AddSection("One");
    editor.views.caption = "edited";
    editor.Album().modified = false;
    editor.AddSection();  // no name typed
    EXPECT_EQ(editor.Album().sections.size(), 1u);
    EXPECT_EQ(editor.views.caption, "edited");
    EXPECT_FALSE(editor.Album().modified);
}

TEST_F(EditingTest, AddSectionKeepsTheUnsavedEditsOfTheSectionShownBefore) {
    StartAlbum();
    AddSection("One");
    editor.views.caption = "first caption";
    editor.views.pictures = {"/p/a.jpg"};
    editor.views.metatags = {"<meta name=\"KEYWORDS\" content=\"sea\">"};
    AddSection("Two");
    EXPECT_EQ(Section(0).caption, "first caption");
    EXPECT_EQ(Section(0).pictures, std::vector<std::string>{"/p/a.jpg"});
    EXPECT_EQ(Section(1).caption, "");
    EXPECT_TRUE(Section(1).pictures.empty());
    // The meta-tag list is not emptied: the new section takes the list as it stood.
    EXPECT_EQ(Section(1).metatags, Section(0).metatags);
    EXPECT_EQ(editor.views.metatags, Section(0).metatags);
}

TEST_F(EditingTest, TwoSectionsOfOneNameAreTwoSections) {
    StartAlbum();
    AddSection("Same");
    editor.views.caption = "first";
    AddSection("Same");
    editor.NodeClick(0);
    EXPECT_EQ(editor.views.caption, "first");
    editor.NodeClick(1);
    EXPECT_EQ(editor.views.caption, "");
}

TEST_F(EditingTest, DeleteSectionAsksAndAnsweredNoKeepsIt) {
    StartAlbum();
    AddSection("Trip");
    editor.Album().modified = false;
    editor.DeleteSection();
    ASSERT_EQ(host.confirmations.size(), 1u);
    EXPECT_EQ(host.confirmations[0], "Delete this section, Trip ?\n\nAre you sure?");
    EXPECT_EQ(editor.Album().sections.size(), 1u);
    EXPECT_FALSE(editor.Album().modified);
}

TEST_F(EditingTest, DeletingTheOnlySectionLeavesNoneAndKeepsTheViews) {
    StartAlbum();
    AddSection("Trip");
    editor.views.caption = "still shown";
    host.confirmAnswers = {true};
    editor.Album().modified = false;
    editor.DeleteSection();
    EXPECT_TRUE(editor.Album().sections.empty());
    EXPECT_EQ(editor.CurrentNode(), TreeNode::None);
    EXPECT_EQ(editor.Album().Current(), nullptr);
    EXPECT_TRUE(editor.Album().modified);
    EXPECT_EQ(editor.views.caption, "still shown");
    EXPECT_EQ(editor.switches.tabState, 2);  // until the root is clicked
    editor.PreserveCurrentData();            // belongs to no section: stores nothing
    editor.NodeClick(-1);
    EXPECT_EQ(editor.switches.tabState, 1);
}

TEST_F(EditingTest, DeleteSectionRemovesTheCurrentOneOnly) {
    StartAlbum();
    AddSection("One");
    AddSection("Two");
    AddSection("Three");
    editor.NodeClick(1);
    host.confirmAnswers = {true};
    editor.DeleteSection();
    ASSERT_EQ(editor.Album().sections.size(), 2u);
    EXPECT_EQ(Section(0).name, "One");
    EXPECT_EQ(Section(1).name, "Three");
}

TEST_F(EditingTest, AddMetaTagAppendsTheTagLineUnescapedWithoutMarking) {
    StartAlbum();
    AddSection("Trip");
    editor.Album().modified = false;
    host.metaTag = {"KEYWORDS", "sea & \"sun\""};
    editor.AddMetaTag();
    host.metaTag = {"", "ignored"};
    editor.AddMetaTag();
    EXPECT_EQ(editor.views.metatags,
              std::vector<std::string>{"<meta name=\"KEYWORDS\" content=\"sea & \"sun\"\">"});
    EXPECT_FALSE(editor.Album().modified);
    editor.views.highlightedMetaTag = 0;
    editor.RemoveMetaTag();
    EXPECT_TRUE(editor.views.metatags.empty());
    EXPECT_EQ(editor.views.highlightedMetaTag, -1);
}

}  // namespace
}  // namespace pm::test
