// Adding, removing and choosing pictures.
#include "platform/text_format.h"
#include "support/jpeg_fixture.h"
#include "support/scripted_editing_host.h"

namespace pm::test {
namespace {

// Follows a section's pictures from the dialogs into editor.views and on into the album. Adding,
// removing and moving work on the list in the views and update the fault marks, the sizes and the
// stale flag of the thumbnails, while the picture list and the index picture reach the section at
// the next commit. Most commands act on the highlighted entry, so HighlightPicture has to come
// first. The fixture starts each test with one section, no logged tips and a cleared modified
// flag.
class PictureEditing : public EditingTest {
protected:
    // Starting the album and adding the section can log tips and mark the album, so both traces
    // are wiped after them. The tests can then count from zero.
    void SetUp() override {
        StartAlbum();
        AddSection("Trip");
        host.tips.clear();
        editor.EditedAlbum().modified = false;
    }
    // The file holds nothing but the letter x, so it is no real JPEG; what matters is its known
    // size. With the default, three files come to 30 bytes.
    std::string Picture(const std::string& name, std::size_t bytes = 10) {
        WriteText(app / "pics" / name, std::string(bytes, 'x'));
        return (app / "pics" / name).string();
    }
};

TEST_F(PictureEditing, AddPicturesAppendsInDialogOrderAndMarksEverything) {
    const std::string a = Picture("a.jpg", 100), b = Picture("b.jpg", 200);
    // The order is deliberately not alphabetical, so a list that got sorted on the way would be
    // noticed.
    host.pictures = {b, a};
    editor.AddPictures();
    host.pictures = {a};
    editor.AddPictures();
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{b, a, a}));
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    // Picture a is listed twice and counted twice: 200 + 100 + 100 = 400.
    EXPECT_EQ(SectionAt(0).fileSize, 400);
    EXPECT_EQ(editor.views.sizeText, SizeText(400));
    EXPECT_EQ(editor.views.imagesCount, 3);
    EXPECT_EQ(editor.views.pagesCount, 1);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    // One tip for each call of AddPictures, not for each picture: three pictures in two calls give
    // two tips.
    EXPECT_EQ(host.tips.size(), 2u);
    EXPECT_EQ(host.tips[0], (std::pair<std::string, TipOccasion>{"tip_addedimages.htm", TipOccasion::PicturesAdded}));
}

TEST_F(PictureEditing, PicturesThatAreNoJpegFilesAreAddedAndMarkedWithTheReason) {
    const std::string good = (app / "pics" / "good.jpg").string();
    WriteJpeg(good, PatternPicture(16, 16));
    const std::string png = Picture("png.jpg"), text = Picture("notes.jpg"), gone = (app / "gone.jpg").string();
    // The name still ends in .jpg. The verdict has to come from the first bytes of the file, here
    // those of a PNG.
    WriteText(png, "\x89PNG\r\n\x1a\n");
    WriteText(text, "notes");
    host.pictures = {good, png, text, gone};
    editor.AddPictures();
    EXPECT_EQ(editor.views.pictures, host.pictures) << "every picked file is added";
    // The marks run parallel to the picture list, one for each entry, and an empty string means no
    // fault. Anything that reorders or shortens one list must do the same to the other.
    EXPECT_EQ(editor.views.pictureFaults,
              (std::vector<std::string>{"", png + " is a PNG picture, not a JPEG file", text + " is not a picture",
                                        gone + " cannot be found"}));

    // The marks move and go with their pictures.
    editor.HighlightPicture(0);
    // The good picture moves from place 0 to 1 and the PNG comes up to 0, each with its own mark.
    editor.MovePicture(+1);
    EXPECT_EQ(editor.views.pictureFaults[0], png + " is a PNG picture, not a JPEG file");
    EXPECT_EQ(editor.views.pictureFaults[1], "");
    // Place 0 is now the PNG, so removing it leaves good, text and gone in that order.
    editor.HighlightPicture(0);
    editor.RemovePicture();
    EXPECT_EQ(editor.views.pictureFaults,
              (std::vector<std::string>{"", text + " is not a picture", gone + " cannot be found"}));

    // A file mended and added again is read again; so is every file when the section is shown.
    WriteJpeg(text, PatternPicture(16, 16));
    host.pictures = {text};
    editor.AddPictures();
    // The mended file now stands at places 1 and 3, and both marks are empty. The older entry must
    // not keep the verdict from before the file was mended.
    EXPECT_EQ(editor.views.pictureFaults, (std::vector<std::string>{"", "", gone + " cannot be found", ""}));
    WriteJpeg(gone, PatternPicture(16, 16));
    // Selecting the section already on screen is enough to read its files again. Until then the
    // mark of the file just written would still say it cannot be found.
    editor.SelectNode(0);
    EXPECT_EQ(editor.views.pictureFaults, (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(PictureEditing, AMissingPictureIsAddedAndCountsNoBytes) {
    host.pictures = {(app / "gone.jpg").string(), Picture("a.jpg", 50)};
    editor.AddPictures();
    EXPECT_EQ(editor.views.pictures.size(), 2u);
    // The missing file adds 0 and the other 50, so a file that cannot be measured does not spoil
    // the sum.
    EXPECT_EQ(SectionAt(0).fileSize, 50);
    editor.HighlightPicture(0);
    // A listed file that is missing gets its own placeholder, different in meaning from the one
    // shown when nothing is highlighted.
    EXPECT_EQ(editor.views.picturePreview, AlbumEditor::ImageNotFoundPath());
    editor.HighlightPicture(1);
    EXPECT_EQ(editor.views.picturePreview, app / "pics" / "a.jpg");
    EXPECT_TRUE(editor.views.indexImageButtonEnabled);
}

TEST_F(PictureEditing, AddFolderFindsJpgFilesAtAnyDepthInNameOrder) {
    const std::filesystem::path root = app / "photos";
    // The names cover the edges of the search: the ending .jpg counts in any mix of case, .jpeg
    // and .jpg.bak do not, and a leading dot excludes a file as well as a whole folder.
    for (const char* name : {"b.jpg", "A.JPG", "c.Jpg", "notes.txt", "d.jpeg", "sub/z.jpg", "sub/deeper/y.JPG",
                             ".hidden.jpg", ".cache/x.jpg", "e.jpg.bak"})
        WriteText(root / name, "x");
    // The folder arrives with a trailing slash, yet the paths found must have a single slash after
    // the root.
    host.folder = root.string() + "/";
    editor.AddFolder();
    // Files in subfolders are sorted in with the rest by their path below the root, so
    // sub/deeper/y.JPG comes before sub/z.jpg.
    const std::vector<std::string> expected = {root.string() + "/A.JPG", root.string() + "/b.jpg",
                                               root.string() + "/c.Jpg", root.string() + "/sub/deeper/y.JPG",
                                               root.string() + "/sub/z.jpg"};
    EXPECT_EQ(editor.views.pictures, expected);
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(host.tips.size(), 1u);
}

TEST_F(PictureEditing, APictureWhoseNameIsNotUtf8IsNotAddedAndTheMessageNamesIt) {
    // Latin-1 names, as older cameras and disks write them: the album file would no longer
    // be UTF-8.
    const std::string latin1 = Picture("f\xEAte.jpg"), fine = Picture("caf\xC3\xA9.jpg");
    // The doubled backslash is intended: the message spells the bad byte as the four characters
    // \xEA, which keeps the message itself readable text.
    const std::string named = "The picture \"" + (app / "pics").string() +
                              "/f\\xEAte.jpg\" is not added: its name is not UTF-8 text. Rename it and add it again.";
    // All three ways of adding must apply the same check and give the same message, and a refused
    // picture must not hold up the good one beside it.
    for (const std::string way : {"chosen", "a folder", "dropped"}) {
        SCOPED_TRACE(way);
        // Each round starts from an empty list and an empty log, or the picture accepted in the
        // round before would be counted again.
        editor.views.pictures.clear();
        host.messages.clear();
        host.pictures = {latin1, fine};
        if (way == "chosen")
            editor.AddPictures();
        else if (way == "a folder")
            editor.AddFolderPictures(app / "pics");
        else
            editor.AddDroppedPictures({latin1, fine});
        EXPECT_EQ(editor.views.pictures, std::vector<std::string>{fine});
        EXPECT_EQ(host.messages, std::vector<std::string>{named});
    }
    host.indexPicture = latin1;
    // An earlier choice is put in place first, to show that a refused file leaves it standing and
    // does not blank it.
    editor.views.itemForIndex = fine;
    host.messages.clear();
    editor.ChooseIndexPictureFile();
    EXPECT_EQ(editor.views.itemForIndex, fine);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"The picture \"" + (app / "pics").string() +
                                                       "/f\\xEAte.jpg\" is not taken: its name is not UTF-8 text. "
                                                       "Rename it and choose it again."}));
}

TEST_F(PictureEditing, AddingAFolderWithoutPicturesStillMarksModified) {
    std::filesystem::create_directories(app / "empty");
    WriteText(app / "empty" / "readme.txt", "x");
    host.folder = (app / "empty").string() + "/";
    editor.AddFolder();
    EXPECT_TRUE(editor.views.pictures.empty());
    // Choosing a folder marks the album even if nothing was found in it. Cancelling the dialog, as
    // in the next test, does not.
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

TEST_F(PictureEditing, CancelledChoicesChangeNothing) {
    // Nothing has been put into the host, and the empty replies stand for cancelled dialogs.
    editor.AddPictures();
    editor.AddFolder();
    editor.ChooseIndexPictureFile();
    EXPECT_TRUE(editor.views.pictures.empty());
    EXPECT_FALSE(editor.EditedAlbum().modified);
    EXPECT_TRUE(host.tips.empty());
}

TEST_F(PictureEditing, RemovePictureTakesTheHighlightedEntryOnly) {
    host.pictures = {Picture("a.jpg"), Picture("b.jpg"), Picture("c.jpg")};
    editor.AddPictures();
    // AddPictures has set both flags, so they are cleared here; otherwise the checks after the
    // removal would pass without it.
    SectionAt(0).thumbnailsStale = false;
    editor.EditedAlbum().modified = false;
    editor.RemovePicture();  // nothing highlighted
    EXPECT_EQ(editor.views.pictures.size(), 3u);
    EXPECT_FALSE(editor.EditedAlbum().modified);
    editor.HighlightPicture(1);
    editor.RemovePicture();
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{host.pictures[0], host.pictures[2]}));
    // The highlight is dropped and does not pass to the neighbour, so a second RemovePicture has
    // to be preceded by a new choice.
    EXPECT_EQ(editor.views.highlightedPicture, -1);
    EXPECT_FALSE(editor.views.indexImageButtonEnabled);
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    // Three files of 10 bytes less the removed one.
    EXPECT_EQ(SectionAt(0).fileSize, 20);
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

TEST_F(PictureEditing, MovePictureReordersTheListAndMarksTheThumbnailsStale) {
    const std::string a = Picture("a.jpg"), b = Picture("b.jpg"), c = Picture("c.jpg");
    host.pictures = {a, b, c};
    editor.AddPictures();
    SectionAt(0).thumbnailsStale = false;
    editor.EditedAlbum().modified = false;
    editor.MovePicture(1);  // nothing highlighted
    EXPECT_FALSE(editor.EditedAlbum().modified);
    editor.HighlightPicture(0);
    // A move past either end does nothing and leaves the stale flag alone, so no thumbnails are
    // made again for an unchanged order.
    editor.MovePicture(-1);  // already at the top
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{a, b, c}));
    EXPECT_FALSE(SectionAt(0).thumbnailsStale);
    // The highlight travels with the picture: a b c becomes b a c and then b c a, while the
    // highlighted place goes from 0 to 1 to 2. Without that the second call would move b back.
    editor.MovePicture(1);
    editor.MovePicture(1);
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{b, c, a}));
    EXPECT_EQ(editor.views.highlightedPicture, 2);
    editor.MovePicture(1);  // already at the bottom
    EXPECT_EQ(editor.views.pictures, (std::vector<std::string>{b, c, a}));
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(SectionAt(0).fileSize, 30);
    // The new order has so far been checked in the views. This commit copies it into the section,
    // from where it can be saved.
    editor.PreserveCurrentData();
    EXPECT_EQ(SectionAt(0).pictures, (std::vector<std::string>{b, c, a}));
}

TEST_F(PictureEditing, RemoveAllAnsweredNoLeavesEverythingAsItWas) {
    host.pictures = {Picture("a.jpg"), Picture("b.jpg")};
    editor.AddPictures();
    SectionAt(0).thumbnailsStale = false;
    editor.EditedAlbum().modified = false;
    // No answer is queued, so this first call is answered No. The flags were cleared before it to
    // show that a refusal leaves them untouched.
    editor.RemoveAllPictures();
    EXPECT_EQ(host.confirmations.back(), "Are you sure you want to remove all of the images from this section?");
    EXPECT_EQ(editor.views.pictures.size(), 2u);
    EXPECT_FALSE(SectionAt(0).thumbnailsStale);
    EXPECT_FALSE(editor.EditedAlbum().modified);
    host.confirmAnswers = {true};
    editor.RemoveAllPictures();
    EXPECT_TRUE(editor.views.pictures.empty());
    EXPECT_TRUE(SectionAt(0).thumbnailsStale);
    EXPECT_EQ(editor.views.sizeText, "0 bytes");
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

TEST_F(PictureEditing, SetIndexPictureFromTheListNeedsAHighlightedEntry) {
    host.pictures = {Picture("a.jpg"), Picture("b.jpg")};
    editor.AddPictures();
    editor.EditedAlbum().modified = false;
    // Nothing is highlighted yet, so the call has to leave both the choice and the modified flag
    // alone.
    editor.SetIndexPictureFromList();
    EXPECT_EQ(editor.views.itemForIndex, "");
    EXPECT_FALSE(editor.EditedAlbum().modified);
    editor.HighlightPicture(1);
    editor.SetIndexPictureFromList();
    EXPECT_EQ(editor.views.itemForIndex, host.pictures[1]);
    // Choosing from the list also loads the preview. Choosing a file through the dialog, tested
    // next, leaves the preview as it was.
    EXPECT_EQ(editor.views.indexPreview, host.pictures[1]);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.HighlightPicture(0);
    editor.SetIndexPictureFromList();
    EXPECT_EQ(editor.views.itemForIndex, host.pictures[0]);
    // The choice was in the view until now; the commit brings it into the section.
    editor.PreserveCurrentData();
    EXPECT_EQ(SectionAt(0).itemForIndex, host.pictures[0]);
}

TEST_F(PictureEditing, ChosenIndexPictureFileGoesIntoTheEditWithoutReloadingThePreview) {
    host.indexPicture = Picture("idx.jpg");
    // Kept for comparison, since the check is that the preview does not change, whatever it shows
    // at this point.
    const std::filesystem::path previewBefore = editor.views.indexPreview;
    editor.ChooseIndexPictureFile();
    EXPECT_EQ(editor.views.itemForIndex, host.indexPicture);
    EXPECT_EQ(editor.views.indexPreview, previewBefore);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_EQ(SectionAt(0).itemForIndex, "");  // reaches the section at the next commit
}

TEST_F(PictureEditing, ClickOutsideTheListChangesNothing) {
    host.pictures = {Picture("a.jpg")};
    editor.AddPictures();
    // -1 stands for a click that hits no entry. It must give the state of no highlight: button off
    // and the neutral placeholder as preview.
    editor.HighlightPicture(-1);
    EXPECT_EQ(editor.views.highlightedPicture, -1);
    EXPECT_FALSE(editor.views.indexImageButtonEnabled);
    EXPECT_EQ(editor.views.picturePreview, AlbumEditor::NoImagePath());
}

TEST_F(PictureEditing, EditsOfTheTableMarkModifiedAndTheOthersDoNot) {
    editor.CaptionEdited("c");
    EXPECT_TRUE(editor.EditedAlbum().modified);
    // The flag is cleared between the steps because it stays set once raised, and a later edit
    // would otherwise seem to have marked the album.
    editor.EditedAlbum().modified = false;
    editor.DescriptionEdited("d");
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.EditedAlbum().modified = false;
    editor.IndexPictureEdited("/x.jpg");
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.EditedAlbum().modified = false;
    editor.ThumbnailsOnlyTicked(true);
    EXPECT_FALSE(editor.EditedAlbum().modified);
    EXPECT_EQ(host.tips.back(),
              (std::pair<std::string, TipOccasion>{"tip_thumbnailsonly.htm", TipOccasion::ThumbnailsOnly}));
    // The new theme name is stored in the album at once, although the modified flag stays down.
    editor.SetIndexTheme(1);
    EXPECT_EQ(editor.EditedAlbum().indexThemeName, "Green");
    EXPECT_FALSE(editor.EditedAlbum().modified);
    editor.SetAlbumTitle("Holiday");
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.EditedAlbum().modified = false;
    // The size is limited to 600, so 700 is stored as 600, and the album still counts as changed.
    editor.SetIndexThumbnailSize(700);
    EXPECT_EQ(editor.EditedAlbum().thumbnailSize, 600);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    editor.EditedAlbum().modified = false;
    editor.SetHomeLink("http://home");
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

}  // namespace
}  // namespace pm::test
