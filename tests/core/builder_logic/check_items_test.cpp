// The seven items of the album checklist.
#include <gtest/gtest.h>

#include "builder_logic/album_checklist.h"

namespace pm {
namespace {

TAlbumInfo CompleteAlbum() {
    TAlbumInfo album;
    album.title = "Holidays";
    album.websiteurl = "http://example.invalid/a";
    album.ftphost = "127.0.0.1";
    album.ftpalbumroot = "a";
    album.ftpusername = "u";
    album.ftppassword = "p";
    for (const char* name : {"One", "Two"}) {
        TSectionInfo s;
        s.name = name;
        s.caption = name;
        s.description = "about it";
        s.itemforindex = "/x.jpg";
        s.themeName = "Blue";
        album.sections.push_back(s);
    }
    return album;
}

std::vector<bool> Done(const TAlbumInfo& album, bool themeShown = true) {
    std::vector<bool> done;
    for (const auto& item : AlbumChecklist(album, themeShown)) done.push_back(item.done);
    return done;
}

TEST(CheckItems, LabelsInOrder) {
    const auto items = AlbumChecklist(TAlbumInfo{}, false);
    const char* labels[] = {"Index Images",         "Index Theme",    "Index Title",    "Section Titles",
                            "Section Descriptions", "Section Themes", "Upload Settings"};
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].label, labels[i]);
    EXPECT_EQ(items[6].explanation, "the upload settings allow Pelmora to transfer your album to your website");
}

TEST(CheckItems, ACompleteAlbumIsDone) {
    EXPECT_EQ(Done(CompleteAlbum()), std::vector<bool>(7, true));
}

TEST(CheckItems, EachMissingFieldClearsItsItemOnly) {
    struct Case {
        std::function<void(TAlbumInfo&)> change;
        std::size_t item;
    };
    const std::vector<Case> cases = {
        {[](TAlbumInfo& a) { a.sections[1].itemforindex.clear(); }, 0},
        {[](TAlbumInfo& a) { a.title = "untitled"; }, 2},
        {[](TAlbumInfo& a) { a.title.clear(); }, 2},
        {[](TAlbumInfo& a) { a.sections[0].caption.clear(); }, 3},
        {[](TAlbumInfo& a) { a.sections[1].description.clear(); }, 4},
        {[](TAlbumInfo& a) { a.sections[0].themeName.clear(); }, 5},
        {[](TAlbumInfo& a) { a.ftppassword.clear(); }, 6},
        {[](TAlbumInfo& a) { a.websiteurl.clear(); }, 6},
    };
    for (const auto& c : cases) {
        TAlbumInfo album = CompleteAlbum();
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
    TAlbumInfo album = CompleteAlbum();
    album.sections.clear();
    EXPECT_EQ(Done(album), (std::vector<bool>{false, true, true, false, false, false, true}));
}

TEST(CheckItems, AnyOtherTitleCounts) {
    TAlbumInfo album = CompleteAlbum();
    album.title = "Untitled trip";
    EXPECT_TRUE(AlbumChecklist(album, true)[2].done);
}

}  // namespace
}  // namespace pm
