// Each picture's caption: taken from the photo however the picture is added, kept with its
// picture as the list changes, edited in the picture list, stored into the section; and
// "Sort by Date Taken", which moves the captions with their pictures.
#include <functional>

#include "builder_logic/date_taken_order.h"
#include "builder_logic/new_album_wizard.h"
#include "support/scripted_editing_host.h"
#include "support/tagged_photo.h"

namespace pm::test {
namespace {

// Checks that the list of captions stays in step with the list of pictures, since the two are
// paired by index alone. Real tagged photos are written to disk, added through the editor and then
// edited, moved, removed or sorted, and after each step both lists are compared. The views hold
// the working copies, which reach the section when the editor stores them. DateTakenOrder, which
// works on dates alone, is tested without an editor.
class PictureCaptions : public EditingTest {
protected:
    // Gives each test an empty section that is already shown, with the flag that adding it has set
    // cleared again.
    void SetUp() override {
        StartAlbum();
        AddSection("Trip");
        editor.EditedAlbum().modified = false;
    }
    // Writes a photo into the "photos" folder below the fixture's app folder and returns its path.
    // The tags use ExifTool's argument form, "-GROUP:Tag=value".
    std::string Photo(const std::string& name, const std::vector<std::string>& tags, unsigned seed = 1) {
        const auto path = app / "photos" / name;
        std::filesystem::create_directories(path.parent_path());
        WriteTaggedPhoto(path, tags, seed);
        return path.string();
    }
    std::string Caption(int i) const {
        return PictureCaption(editor.views.pictureCaptions, static_cast<std::size_t>(i));
    }
};

TEST_F(PictureCaptions, EveryWayOfAddingTakesThePhotosCaption) {
    const std::string harbour = Photo("a.jpg", {"-IPTC:Caption-Abstract=Harbour"});
    const std::string plain = Photo("b.jpg", {});
    // A photo without a caption still gets an entry, an empty one; without it, later captions
    // would slide onto the wrong pictures.
    const std::vector<std::string> expected{"Harbour", ""};
    const struct {
        const char* way;
        std::function<void()> add;
    } ways[] = {
        {"buttons",
         [&] {
             host.pictures = {harbour, plain};
             editor.AddPictures();
         }},
        {"folder", [&] { editor.AddFolderPictures(app / "photos"); }},
        {"drop",
         [&] {
             editor.AddDroppedPictures({harbour, plain});
         }},
        {"wizard",
         [&] {
             WizardAnswers answers{.albumName = "Holiday",
                                   .sections = {{.name = "Coast", .pictures = {harbour, plain}}}};
             // The earlier ways have left an open album with changes, so the wizard asks before it
             // replaces that album and needs this yes.
             host.confirmAnswers = {true};
             // A failed ASSERT leaves only this lambda, not the test; the check of the picture
             // list after w.add() then ends the test.
             ASSERT_TRUE(CreateAlbumFromWizard(editor, answers));
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Both lists are emptied together, because the ways of adding append and leftovers from
        // the previous way would spoil the comparison.
        editor.views.pictures.clear();
        editor.views.pictureCaptions.clear();
        w.add();
        ASSERT_EQ(editor.views.pictures, (std::vector<std::string>{harbour, plain}));
        EXPECT_EQ(editor.views.pictureCaptions, expected);
        editor.PreserveCurrentData();
        EXPECT_EQ(editor.EditedAlbum().Current()->pictureCaptions, expected) << "stored into the section";
    }
}

TEST_F(PictureCaptions, CaptionsGoWithTheirPicturesAndAreEditedForTheHighlightedOne) {
    // The captions come from different tags, XMP here and EXIF for c, with an untagged photo
    // between them, so a shift by one place would show.
    const std::string a = Photo("a.jpg", {"-XMP-dc:Description=First"});
    const std::string b = Photo("b.jpg", {});
    const std::string c = Photo("c.jpg", {"-EXIF:ImageDescription=Third"});
    host.pictures = {a, b, c};
    editor.AddPictures();
    editor.EditedAlbum().modified = false;

    editor.PictureCaptionEdited("ignored: nothing is highlighted");
    EXPECT_EQ(editor.views.pictureCaptions, (std::vector<std::string>{"First", "", "Third"}));
    EXPECT_FALSE(editor.EditedAlbum().modified);

    editor.HighlightPicture(1);
    // Replaces the empty caption at index 1, the highlighted picture b, and leaves its neighbours
    // as they are.
    editor.PictureCaptionEdited("Second");
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.HighlightPicture(0);
    // Moves a from index 0 to 1, so b comes first and brings "Second" along.
    editor.MovePicture(+1);
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{b, a, c}));
    EXPECT_EQ(editor.views.pictureCaptions, (std::vector<std::string>{"Second", "First", "Third"}));
    // Index 0 now holds b, so removing it has to take "Second" out of the captions too.
    editor.HighlightPicture(0);
    editor.RemovePicture();
    EXPECT_EQ(editor.views.pictureCaptions, (std::vector<std::string>{"First", "Third"}));

    // Shown again, the section gives back what was stored.
    editor.SelectNode(-1);
    // No store is asked for in between: going to the root and back must by itself keep the edited
    // lists.
    editor.SelectNode(0);
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{a, c}));
    EXPECT_EQ(editor.views.pictureCaptions, (std::vector<std::string>{"First", "Third"}));
}

// The result gives, for each new place, the old index of the picture that goes there. For late,
// early, late, early it is 1, 3, 0, 2: the two early ones first, each pair in its old order.
TEST(DateTakenOrder, OldestFirstTiesInPlaceUndatedLast) {
    const DateTaken early{2024, 5, 6, 8, 0, 0}, late{2024, 5, 6, 18, 0, 0}, older{2023, 1, 1, 0, 0, 0};
    const struct {
        const char* name;
        std::vector<std::optional<DateTaken>> dates;
        std::vector<std::size_t> order;
    } cases[] = {
        {"none", {}, {}},
        {"in order", {early, late}, {0, 1}},
        {"reversed", {late, early}, {1, 0}},
        {"ties keep their order", {late, early, late, early}, {1, 3, 0, 2}},
        {"undated last in their order", {std::nullopt, late, std::nullopt, early}, {3, 1, 0, 2}},
        {"all undated", {std::nullopt, std::nullopt, std::nullopt}, {0, 1, 2}},
        {"years count first", {early, older, late}, {1, 0, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTakenOrder(c.dates), c.order) << c.name;
}

TEST_F(PictureCaptions, SortByDateTakenMovesCaptionsAndHighlightWithTheirPictures) {
    const std::string a =
        Photo("a.jpg", {"-IPTC:Caption-Abstract=Evening", "-EXIF:DateTimeOriginal=2024:05:06 18:00:00"}, 1);
    const std::string b = Photo("b.jpg", {"-EXIF:ImageDescription=Undated"}, 2);
    // This time has no seconds but must still count as a date: c comes out ahead of d, which has
    // 08:00:00 and stood after it in the list.
    const std::string c = Photo("c.jpg", {"-EXIF:DateTimeOriginal#=2024:05:06 08:00"}, 3);
    const std::string d =
        Photo("d.jpg", {"-XMP-dc:Description=Also early", "-EXIF:DateTimeOriginal=2024:05:06 08:00:00"}, 4);
    // Never written to disk. Such an entry stays in the list with an empty caption and sorts as
    // undated.
    const std::string gone = (app / "photos" / "gone.jpg").string();
    host.pictures = {a, b, gone, c, d};
    editor.AddPictures();
    editor.HighlightPicture(0);  // the evening photo
    editor.EditedAlbum().modified = false;
    // Cleared after the adding, so that the check below shows the sort itself setting it.
    SectionAt(0).thumbnailsStale = false;

    editor.SortPicturesByDateTaken();
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{c, d, a, b, gone}));
    EXPECT_EQ(editor.views.pictureCaptions, (std::vector<std::string>{"", "Also early", "Evening", "Undated", ""}));
    // The highlight follows the photo and not the place: a moved from index 0 to index 2.
    EXPECT_EQ(editor.views.highlightedPicture, 2);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_TRUE(SectionAt(0).thumbnailsStale) << "thumbnails are named by position";

    // In order already, nothing changes and nothing needs saving.
    editor.EditedAlbum().modified = false;
    editor.SortPicturesByDateTaken();
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{c, d, a, b, gone}));
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

}  // namespace
}  // namespace pm::test
