// Files and folders dropped onto the picture list from a file manager.
#include "builder_logic/picture_drop.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Drops a small tree of real files onto the picture list and checks what is taken, what is added
// and what the user is told. IsPictureDrop decides whether a drop is accepted at all, and
// DroppedPictures expands it into picture paths; both are tested directly. The remaining tests go
// through AddDroppedPictures and look at the views, the section, the tips and the status bar.
class PictureDrop : public EditingTest {
protected:
    void SetUp() override {
        StartAlbum();
        AddSection("Trip");
        // Each file gets two bytes, which the size check further down counts on. The "trip" folder
        // mixes names that a folder drop takes with names it leaves out.
        for (const char* name : {"one.jpg", "TWO.JPEG", "three.Jpg", "notes.txt", "film.mp4", "trip/b.jpg",
                                 "trip/A.JPG", "trip/d.jpeg", "trip/sub/c.jpg", "trip/.hidden.jpg", "empty/readme.txt"})
            WriteText(root / name, "xx");
        std::filesystem::create_directories(root / "jpg-named-folder.jpg");
        // Adding the section has recorded a tip of its own, which would upset the tests that count
        // tips.
        host.tips.clear();
        editor.EditedAlbum().modified = false;
    }
    std::string At(const std::string& name) const { return (root / name).string(); }

    // The app folder belongs to the base class, which is constructed first, so it can be used in
    // this initialiser.
    std::filesystem::path root = app / "drop";
};

// A file dropped by itself may end in .jpeg, as TWO.JPEG does, but inside a dropped folder only
// .jpg counts, so trip/d.jpeg is missing from the results.
TEST_F(PictureDrop, TakesPicturesAndFoldersInTheDropsOrder) {
    const struct Case {
        const char* what;
        std::vector<std::string> dropped;
        // Accepting a drop and finding pictures are separate answers: the folder "empty" is taken
        // although it adds nothing.
        bool taken;
        std::vector<std::string> added;
    } cases[] = {
        {"one picture", {"one.jpg"}, true, {"one.jpg"}},
        {"the dialog's extensions in any case", {"TWO.JPEG", "three.Jpg"}, true, {"TWO.JPEG", "three.Jpg"}},
        // As "add a whole directory": "*.jpg" at any depth, in name order, no hidden files.
        {"a folder", {"trip"}, true, {"trip/A.JPG", "trip/b.jpg", "trip/sub/c.jpg"}},
        {"files and folders keep the drop's order",
         {"three.Jpg", "trip", "one.jpg"},
         true,
         {"three.Jpg", "trip/A.JPG", "trip/b.jpg", "trip/sub/c.jpg", "one.jpg"}},
        {"other files among pictures are left out", {"notes.txt", "one.jpg", "film.mp4"}, true, {"one.jpg"}},
        {"a folder without pictures", {"empty"}, true, {}},
        {"a folder named like a picture is a folder", {"jpg-named-folder.jpg"}, true, {}},
        {"only other files", {"notes.txt", "film.mp4"}, false, {}},
        {"a picture that is gone", {"gone.jpg"}, false, {}},
        {"nothing", {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::filesystem::path> paths;
        for (const std::string& name : c.dropped) paths.push_back(root / name);
        std::vector<std::string> expected;
        for (const std::string& name : c.added) expected.push_back(At(name));
        EXPECT_EQ(IsPictureDrop(paths), c.taken);
        EXPECT_EQ(DroppedPictures(paths), expected);
    }
}

TEST_F(PictureDrop, AddsAsTheAddCommandsWithOneTipAndTheAlbumModified) {
    editor.AddDroppedPictures({root / "one.jpg", root / "trip"});
    const std::vector<std::string> expected = {At("one.jpg"), At("trip/A.JPG"), At("trip/b.jpg"), At("trip/sub/c.jpg")};
    EXPECT_EQ(editor.views.pictures, expected);
    EXPECT_EQ(editor.views.imagesCount, 4);
    // One dropped file and three from the folder make 4 pictures of 2 bytes each, so 8.
    EXPECT_EQ(SectionAt(0).fileSize, 8);
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    // The whole drop gives one tip, not one for each picture or each dropped item.
    ASSERT_EQ(host.tips.size(), 1u);
    EXPECT_EQ(host.tips[0], (std::pair<std::string, TipOccasion>{"tip_addedimages.htm", TipOccasion::PicturesAdded}));

    // A second drop appends, as a second click on a button does.
    editor.AddDroppedPictures({root / "TWO.JPEG"});
    EXPECT_EQ(editor.views.pictures.back(), At("TWO.JPEG"));
    EXPECT_EQ(editor.views.pictures.size(), 5u);
}

TEST_F(PictureDrop, TheFilesLeftOutAreNamedInTheStatusBar) {
    const struct Case {
        std::vector<std::string> dropped;
        // Null stands for no status line at all.
        const char* said;
    } cases[] = {
        {{"one.jpg", "trip"}, nullptr},
        {{"notes.txt", "one.jpg"}, "notes.txt is not a JPEG picture and was not added"},
        {{"notes.txt", "trip", "film.mp4"}, "notes.txt and film.mp4 are not JPEG pictures and were not added"},
        {{"notes.txt", "one.jpg", "film.mp4", "gone.txt"},
         "notes.txt, film.mp4 and gone.txt are not JPEG pictures and were not added"},
    };
    // Files dropped by themselves are named when left out, but not those inside a folder: "trip"
    // holds d.jpeg and the first case still says nothing. gone.txt was never written and is named
    // all the same.
    for (const Case& c : cases) {
        // The pictures pile up from case to case, but the status lines are compared whole and so
        // must start empty.
        host.statusLines.clear();
        std::vector<std::filesystem::path> paths;
        for (const std::string& name : c.dropped) paths.push_back(root / name);
        editor.AddDroppedPictures(paths);
        EXPECT_EQ(host.statusLines, c.said ? std::vector<std::string>{c.said} : std::vector<std::string>{})
            << c.dropped.front();
    }
}

// Neither a drop with no picture or folder in it nor an empty drop may add a picture, show a tip
// or mark the album.
TEST_F(PictureDrop, ARefusedDropChangesNothing) {
    editor.AddDroppedPictures({root / "notes.txt"});
    editor.AddDroppedPictures({});
    EXPECT_TRUE(editor.views.pictures.empty());
    EXPECT_FALSE(editor.EditedAlbum().modified);
    EXPECT_TRUE(host.tips.empty());
}

}  // namespace
}  // namespace pm::test
