// The seven items of the album checklist.
#include <gtest/gtest.h>

#include "builder_logic/album_checklist.h"

namespace pm {
namespace {

// The baseline for the tests below: with a theme shown, every checklist item is done. It has two
// sections so that a case can spoil one and leave the other whole.
Album CompleteAlbum() {
    Album album;
    album.title = "Holidays";
    album.websiteUrl = "http://example.invalid/a";
    album.ftpHost = "127.0.0.1";
    album.ftpAlbumRoot = "a";
    album.ftpUsername = "u";
    album.ftpPassword = "p";
    for (const char* name : {"One", "Two"}) {
        Section s;
        s.name = name;
        s.caption = name;
        s.description = "about it";
        s.itemForIndex = "/x.jpg";
        s.themeName = "Blue";
        album.sections.push_back(s);
    }
    return album;
}

// Reduces the checklist to its flags in item order, so that one comparison covers all seven items.
// Whether an index theme is shown is passed in beside the album, because that item does not follow
// from the sections' themes.
std::vector<bool> Done(const Album& album, bool themeShown = true) {
    std::vector<bool> done;
    for (const auto& item : AlbumChecklist(album, themeShown)) done.push_back(item.done);
    return done;
}

TEST(CheckItems, LabelsInOrder) {
    const auto items = AlbumChecklist(Album{}, false);
    const char* labels[] = {"Index Images",         "Index Theme",    "Index Title",    "Section Titles",
                            "Section Descriptions", "Section Themes", "Upload Settings"};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].label, labels[i]);
    EXPECT_EQ(items[6].explanation, "the upload settings allow Pelmora to transfer your album to your website");
}

TEST(CheckItems, ACompleteAlbumIsDone) { EXPECT_EQ(Done(CompleteAlbum()), std::vector<bool>(7, true)); }

TEST(CheckItems, EachMissingFieldClearsItsItemOnly) {
    struct Case {
        std::function<void(Album&)> change;
        std::size_t item;
    };
    // The number is the item's position in the order that LabelsInOrder fixes. A gap in a single
    // section is enough to clear the item for the whole album, and the title "untitled" counts as
    // no title, just like an empty one.
    const std::vector<Case> cases = {
        {[](Album& a) { a.sections[1].itemForIndex.clear(); }, 0},
        {[](Album& a) { a.title = "untitled"; }, 2},
        {[](Album& a) { a.title.clear(); }, 2},
        {[](Album& a) { a.sections[0].caption.clear(); }, 3},
        {[](Album& a) { a.sections[1].description.clear(); }, 4},
        {[](Album& a) { a.sections[0].themeName.clear(); }, 5},
        {[](Album& a) { a.ftpPassword.clear(); }, 6},
        {[](Album& a) { a.websiteUrl.clear(); }, 6},
    };
    for (const auto& c : cases) {
        Album album = CompleteAlbum();
        c.change(album);
        std::vector<bool> expected(7, true);
        expected[c.item] = false;
        EXPECT_EQ(Done(album), expected) << "item " << c.item;
    }
    std::vector<bool> noTheme(7, true);
    noTheme[1] = false;
    EXPECT_EQ(Done(CompleteAlbum(), false), noTheme);
}

TEST(CheckItems, AnAlbumWithoutSectionsMissesTheSectionItems) {
    Album album = CompleteAlbum();
    album.sections.clear();
    // With no sections, the index image item and the three section items are not done, rather than
    // passing because there is nothing to check. The theme, title and upload items do not depend
    // on sections.
    EXPECT_EQ(Done(album), (std::vector<bool>{false, true, true, false, false, false, true}));
}

TEST(CheckItems, AnyOtherTitleCounts) {
    Album album = CompleteAlbum();
    // Only the default title as a whole counts as missing; a longer title that begins with the
    // word is accepted.
    album.title = "Untitled trip";
    EXPECT_TRUE(AlbumChecklist(album, true)[2].done);
}

}  // namespace
}  // namespace pm
