// Adding and deleting sections, and meta tags.
#include "platform/clock.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Drives the album editor through a scripted host, whose queued names and answers stand in for the
// dialogs, and compares the album's stored sections with the views and with what the host
// recorded. Edits are typed into the views and reach a section when the editor stores them, as it
// does before a new section is shown. Several tests clear the modified flag just before the step
// they examine, because an earlier AddSection has set it already.
TEST_F(EditingTest, AddSectionCreatesADefaultSectionAndShowsIt) {
    StartAlbum();
    // Set before the add, because the new section takes the tab shown at that moment as its
    // lastTab.
    editor.views.shownTab = kTabTheme;
    editor.EditedAlbum().modified = false;
    const int s = AddSection("Summer2005");
    ASSERT_EQ(s, 0);
    const Section& t = SectionAt(s);
    EXPECT_EQ(t.name, "Summer2005");
    EXPECT_EQ(t.created, ShortDateText(clock.Now()));
    EXPECT_EQ(t.lastUploaded, "");
    EXPECT_EQ(t.fileSize, 0);
    EXPECT_FALSE(t.thumbnailsStale);
    EXPECT_EQ(t.themeName, "Blue");
    EXPECT_EQ(t.thumbnailsPerPage, 30);
    EXPECT_EQ(t.thumbnailsAcrossPage, 3);
    EXPECT_EQ(t.thumbnailWidth, 200);
    EXPECT_EQ(t.pageHeaderText, "click to see larger image");
    EXPECT_EQ(t.resizeWidth, 800);
    EXPECT_EQ(t.resizeHeight, 600);
    EXPECT_EQ(t.lastTab, kTabTheme);
    EXPECT_EQ(editor.CurrentNode(), TreeNode::Section);
    EXPECT_EQ(editor.switches.tabState, TabState::Section);
    EXPECT_TRUE(editor.switches.sectionCommandsOn);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(host.tips,
              (std::vector<std::pair<std::string, TipOccasion>>{{"tip_add.htm", TipOccasion::SectionAdded}}));
    // A section without pictures has nothing to preview, so both previews fall back to the
    // placeholder images.
    EXPECT_EQ(editor.views.picturePreview, AlbumEditor::NoImagePath());
    EXPECT_EQ(editor.views.indexPreview, AlbumEditor::NoIndexImagePath());
}

TEST_F(EditingTest, AddSectionCancelledChangesNothing) {
    StartAlbum();
    AddSection("One");
    // Typed into the view and not stored, so a cancelled add that reloaded or cleared the views
    // would lose it.
    editor.views.caption = "edited";
    editor.EditedAlbum().modified = false;
    editor.AddSection();  // no name typed
    EXPECT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_EQ(editor.views.caption, "edited");
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

// The edits to "One" exist only in the views when "Two" is added. AddSection has to store them
// into section 0 before it empties the caption and the pictures for section 1; in the other order
// they would be lost.
TEST_F(EditingTest, AddSectionKeepsTheUnsavedEditsOfTheSectionShownBefore) {
    StartAlbum();
    AddSection("One");
    editor.views.caption = "first caption";
    editor.views.pictures = {"/p/a.jpg"};
    editor.views.metaTags = {"<meta name=\"KEYWORDS\" content=\"sea\">"};
    AddSection("Two");
    EXPECT_EQ(SectionAt(0).caption, "first caption");
    EXPECT_EQ(SectionAt(0).pictures, std::vector<std::string>{"/p/a.jpg"});
    EXPECT_EQ(SectionAt(1).caption, "");
    EXPECT_TRUE(SectionAt(1).pictures.empty());
    // The meta-tag list is not emptied: the new section takes the list as it stood.
    EXPECT_EQ(SectionAt(1).metaTags, SectionAt(0).metaTags);
    EXPECT_EQ(editor.views.metaTags, SectionAt(0).metaTags);
}

TEST_F(EditingTest, AddSectionRefusesANameTheAlbumHasInAnyCaseWhileTheDialogIsOpen) {
    StartAlbum();
    AddSection("Same");
    editor.EditedAlbum().modified = false;
    // Each name is typed into the one dialog, which says why and stays open; Cancel at the end.
    host.sectionNames = {"Same", "SAME", "same"};
    // The three names are used up in turn, each with a refusal, and the dialog then ends without a
    // name, so no section is added.
    editor.AddSection();
    // The refusal quotes the name as the album holds it, "Same", even when "SAME" or "same" was
    // typed.
    EXPECT_EQ(host.refusals,
              std::vector<std::string>(3, "The album already has a section called \"Same\". Choose another name."));
    EXPECT_EQ(editor.EditedAlbum().sections.size(), 1u);
    // Refusals are shown inside the open dialog, so no separate message box may appear.
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(editor.EditedAlbum().modified);
    // "same" is refused and the dialog goes on to "Same2", which is accepted and becomes section
    // 1.
    host.sectionNames = {"same", "Same2"};
    editor.AddSection();
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 2u);
    EXPECT_EQ(SectionAt(1).name, "Same2");
}

// Sections are told apart by their index. A lookup by name would find section 0 both times and
// show "first" for section 1 as well.
TEST_F(EditingTest, TwoSectionsOfOneNameFromAFileAreTwoSections) {
    StartAlbum();
    AddSection("Same");
    editor.views.caption = "first";
    AddSection("Other");
    editor.EditedAlbum().sections[1].name = "Same";  // as an album file may hold them
    editor.SelectNode(0);
    EXPECT_EQ(editor.views.caption, "first");
    editor.SelectNode(1);
    EXPECT_EQ(editor.views.caption, "");
}

TEST_F(EditingTest, DeleteSectionAsksAndAnsweredNoKeepsIt) {
    StartAlbum();
    AddSection("Trip");
    editor.EditedAlbum().modified = false;
    // No answer is queued in confirmAnswers, and the host then counts as having answered no.
    editor.DeleteSection();
    ASSERT_EQ(host.confirmations.size(), 1u);
    EXPECT_EQ(host.confirmations[0], "Delete this section, Trip ?\n\nAre you sure?");
    EXPECT_EQ(editor.EditedAlbum().sections.size(), 1u);
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

// Removing the last section clears the current node but not the views, so the views then hold text
// that has no section to go to.
TEST_F(EditingTest, DeletingTheOnlySectionLeavesNoneAndKeepsTheViews) {
    StartAlbum();
    AddSection("Trip");
    editor.views.caption = "still shown";
    host.confirmAnswers = {true};
    editor.EditedAlbum().modified = false;
    editor.DeleteSection();
    EXPECT_TRUE(editor.EditedAlbum().sections.empty());
    EXPECT_EQ(editor.CurrentNode(), TreeNode::None);
    EXPECT_EQ(editor.EditedAlbum().Current(), nullptr);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(editor.views.caption, "still shown");
    EXPECT_EQ(editor.switches.tabState, TabState::Section);  // until the root is clicked
    editor.PreserveCurrentData();                            // belongs to no section: stores nothing
    editor.SelectNode(-1);
    EXPECT_EQ(editor.switches.tabState, TabState::AlbumRoot);
}

// The middle one of three is deleted, so a mistake towards either end shows. "Three" moves down
// from index 2 to index 1.
TEST_F(EditingTest, DeleteSectionRemovesTheCurrentOneOnly) {
    StartAlbum();
    AddSection("One");
    AddSection("Two");
    AddSection("Three");
    editor.SelectNode(1);
    host.confirmAnswers = {true};
    editor.DeleteSection();
    ASSERT_EQ(editor.EditedAlbum().sections.size(), 2u);
    EXPECT_EQ(SectionAt(0).name, "One");
    EXPECT_EQ(SectionAt(1).name, "Three");
}

// The ampersand and the quotation marks go into the content attribute exactly as typed. Adding or
// removing a tag changes the view's list, and adding leaves the modified flag alone.
TEST_F(EditingTest, AddMetaTagAppendsTheTagLineUnescapedWithoutMarking) {
    StartAlbum();
    AddSection("Trip");
    editor.EditedAlbum().modified = false;
    host.metaTag = {"KEYWORDS", "sea & \"sun\""};
    editor.AddMetaTag();
    // A tag without a name adds nothing, which is why the list below still has one line.
    host.metaTag = {"", "ignored"};
    editor.AddMetaTag();
    EXPECT_EQ(editor.views.metaTags, std::vector<std::string>{"<meta name=\"KEYWORDS\" content=\"sea & \"sun\"\">"});
    EXPECT_FALSE(editor.EditedAlbum().modified);
    // RemoveMetaTag works on the highlighted line, and afterwards the highlight is back at -1,
    // meaning none.
    editor.views.highlightedMetaTag = 0;
    editor.RemoveMetaTag();
    EXPECT_TRUE(editor.views.metaTags.empty());
    EXPECT_EQ(editor.views.highlightedMetaTag, -1);
}

}  // namespace
}  // namespace pm::test
