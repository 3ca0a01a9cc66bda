// Renaming a section's picture files: the wizard's rules, the new names, the progress
// shown, and files that must be left alone.
#include "builder_logic/picture_rename.h"

#include <gtest/gtest.h>

#include "platform/cancellation.h"
#include "platform/rename_no_replace.h"
#include "support/jpeg_fixture.h"
#include "support/recording_progress.h"
#include "support/scripted_editing_host.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace pm {
namespace {

// Follows a rename from the wizard's small rules up to a section whose files really move.
// RenamePictures and RenamePicturesInto take the function that renames one file as an argument, so
// failures, errors and cancellation can be played without a disk. For a section the work has three
// steps that must run in order: BeginSectionRename takes the list, RenameSectionFiles renames the
// files, and ApplySectionRename writes the result back. RenameCurrentSectionPictures is the single
// call that covers a whole rename.
TEST(PictureRenameTest, TheDigitsStartFromThePictureCount) {
    // The result is the number of digits in the count, held between 2 and 6: 1 gives 2, 100 gives
    // 3, and 5000000 gives 6 although it has seven digits.
    const std::pair<int, int> cases[] = {{0, 2},    {1, 2},    {99, 2},    {100, 3},    {999, 3},
                                         {1000, 4}, {9999, 4}, {10000, 5}, {100000, 6}, {5000000, 6}};
    for (const auto& [count, digits] : cases) EXPECT_EQ(InitialDigits(count), digits) << count;
}

// The number 19 is filled with zeros up to the chosen digits: three give 019, two give 19 and six
// give 000019.
TEST(PictureRenameTest, TheExampleShowsPictureNineteen) {
    EXPECT_EQ(RenameExample({"Trip", 3}), "Trip_019.jpg");
    EXPECT_EQ(RenameExample({"Trip", 2}), "Trip_19.jpg");
    EXPECT_EQ(RenameExample({"my_trip", 6}), "my_trip_000019.jpg");
}

TEST(PictureRenameTest, AStemMustBeOneFileName) {
    // A slash would name another folder, and control characters are refused. The 250 letters are
    // too long once the rest is added: with "_", two digits and ".jpg" the name has 257 bytes,
    // above the usual limit of 255.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "a/b", "/", "tab\there", "x\x7f", std::string(250, 'a')})
        EXPECT_FALSE(StemProblem(bad, 2).empty()) << bad;
    // An empty result means the stem is accepted. "..." is an ordinary name, unlike "." and "..",
    // and so is one with a backslash, which does not separate folders here.
    for (const std::string good : {"Trip", "my_trip", "...", ".hidden", "Ferien 2005", "caf\xc3\xa9", "a\\b"})
        EXPECT_EQ(StemProblem(good, 2), "") << good;
}

// The last argument is the picture's index in the section, counted from 0. It runs on from folder
// /a to /b, and a .jpeg file comes out as .jpg.
TEST(PictureRenameTest, EachPictureKeepsItsFolderWithOneNumberingAcrossTheSection) {
    const RenameRequest trip{"Trip", 2};
    EXPECT_EQ(RenamedPath("/a/x.jpg", trip, 0), "/a/Trip_00.jpg");
    EXPECT_EQ(RenamedPath("/a/y.jpeg", trip, 1), "/a/Trip_01.jpg");
    EXPECT_EQ(RenamedPath("/b/z.jpg", trip, 2), "/b/Trip_02.jpg");
    EXPECT_EQ(RenamedPath("/a/x.jpg", trip, 100), "/a/Trip_100.jpg");  // the number is not cut
    EXPECT_EQ(RenamedPath("/a/x.jpg", {"my_trip", 2}, 0), "/a/my_trip_00.jpg");
    // A path without a folder stays without one.
    EXPECT_EQ(RenamedPath("x.jpg", trip, 3), "Trip_03.jpg");
}

TEST(PictureRenameTest, TheProgressShowsEveryStepAndAFailedRenameKeepsItsEntry) {
    test::RecordingProgress progress;
    std::vector<std::pair<std::string, std::string>> asked;
    // Stands in for the disk: it notes each request and reports failure for y.jpeg by returning
    // false, which does not stop the run.
    const auto renamer = [&asked](const fs::path& from, const fs::path& to) {
        asked.emplace_back(from.string(), to.string());
        return from.filename() != "y.jpeg";
    };
    const RenameOutcome outcome =
        RenamePictures({"/a/x.jpg", "/a/y.jpeg", "/b/z.jpg"}, "/b/z.jpg", {"Trip", 2}, progress, renamer);
    // The failed picture keeps its old path but still uses up number 1, so z.jpg becomes Trip_02
    // and not Trip_01.
    EXPECT_EQ(outcome.pictures, (std::vector<std::string>{"/a/Trip_00.jpg", "/a/y.jpeg", "/b/Trip_02.jpg"}));
    // The picture chosen for the index was z.jpg, so the choice has to follow it to the new path.
    EXPECT_EQ(outcome.itemForIndex, "/b/Trip_02.jpg");
    EXPECT_EQ(outcome.renamed, 2);
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(progress.caption, "Renaming Files");
    EXPECT_EQ(progress.layout, ProgressLayout::Compact);
    EXPECT_EQ(progress.processLabel, "Current Process");
    EXPECT_EQ(progress.fileLabel, "");
    // For three pictures the maximum is 2, the last index, while the position ends at 3, the
    // number of pictures handled.
    EXPECT_EQ(progress.previewMaximum, 2);
    EXPECT_EQ(progress.previewPosition, 3);
    EXPECT_EQ(progress.statuses, (std::vector<std::string>{"Renaming Files|/a/x.jpg|/a/Trip_00.jpg",
                                                           "Renaming Files|/a/y.jpeg|/a/Trip_01.jpg",
                                                           "Renaming Files|/b/z.jpg|/b/Trip_02.jpg"}));
    // The call only has to occur somewhere among those recorded; its place is left open.
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "SetCaption(Renaming Files.....)"),
              progress.calls.end());
}

TEST(PictureRenameTest, AStopBetweenFilesLeavesEachEntryAsItsFileIsNamed) {
    struct Case {
        const char* stop;
        // Selects how the run is stopped. Both ways must leave the same list, with two files
        // renamed and two untouched.
        bool cancel;  // else the renaming of z.jpg throws
        std::vector<std::string> want;
        int renamed;
    };
    const Case cases[] = {
        {"cancel after y.jpeg", true, {"/a/Trip_00.jpg", "/a/Trip_01.jpg", "/b/z.jpg", "/b/w.jpg"}, 2},
        {"error at z.jpg", false, {"/a/Trip_00.jpg", "/a/Trip_01.jpg", "/b/z.jpg", "/b/w.jpg"}, 2},
    };
    for (const Case& c : cases) {
        test::RecordingProgress progress;
        CancelFlag cancel;
        int asked = 0;
        const auto renamer = [&](const fs::path& from, const fs::path&) {
            // Counted before the throw, so the failing request for z.jpg is included: 3 requests
            // with the error, 2 with the cancel.
            ++asked;
            if (!c.cancel && from.filename() == "z.jpg") throw Error("The disk is full.");
            // The request arrives while y.jpeg is being renamed. That file is still finished and
            // counted, and the stop takes effect before z.jpg.
            if (c.cancel && from.filename() == "y.jpeg") cancel.Request();
            return true;
        };
        // Declared outside the call because a function that throws returns nothing.
        // RenamePicturesInto fills it picture by picture, so it tells the truth at the moment of
        // the stop.
        RenameOutcome outcome;
        const std::vector<std::string> pictures = {"/a/x.jpg", "/a/y.jpeg", "/b/z.jpg", "/b/w.jpg"};
        if (c.cancel)
            EXPECT_THROW(RenamePicturesInto(outcome, pictures, "/b/z.jpg", {"Trip", 2}, progress, renamer, &cancel),
                         Cancelled)
                << c.stop;
        else
            EXPECT_THROW(RenamePicturesInto(outcome, pictures, "/b/z.jpg", {"Trip", 2}, progress, renamer, &cancel),
                         Error)
                << c.stop;
        EXPECT_EQ(outcome.pictures, c.want) << c.stop;
        EXPECT_EQ(outcome.itemForIndex, "/b/z.jpg") << c.stop;  // its file kept its name
        EXPECT_EQ(outcome.renamed, c.renamed) << c.stop;
        EXPECT_EQ(asked, c.cancel ? 2 : 3) << c.stop;  // nothing after the stop
        EXPECT_EQ(progress.previewPosition, 2) << c.stop;
    }
}

TEST(PictureRenameTest, RenamingNeverReplacesAFileThatHasTheNewName) {
    // Both ways of renaming must keep the same promise, so each goes through the same checks in a
    // fresh folder.
    for (const bool linkWay : {false, true}) {
        test::TempFolder folder;
        test::WriteJpeg(folder / "x.jpg", test::PatternPicture(40, 30, 1));
        test::WriteJpeg(folder / "Trip_00.jpg", test::PatternPicture(40, 30, 2));
        const std::string x = test::ReadText(folder / "x.jpg"), other = test::ReadText(folder / "Trip_00.jpg");
        // If the two files were equal, the comparisons below could not tell a replaced file from
        // one left alone.
        ASSERT_NE(x, other);
        const auto renamer = linkWay ? LinkThenUnlink : RenameNoReplace;
        // A name already taken is reported by false, not by an exception, and both files keep
        // their contents.
        EXPECT_FALSE(renamer(folder / "x.jpg", folder / "Trip_00.jpg"));
        EXPECT_EQ(test::ReadText(folder / "x.jpg"), x);
        EXPECT_EQ(test::ReadText(folder / "Trip_00.jpg"), other);
        EXPECT_TRUE(renamer(folder / "x.jpg", folder / "Trip_01.jpg"));
        EXPECT_FALSE(fs::exists(folder / "x.jpg"));
        EXPECT_EQ(test::ReadText(folder / "Trip_01.jpg"), x);
        // A missing source also gives false, and nothing may appear under the new name.
        EXPECT_FALSE(renamer(folder / "gone.jpg", folder / "Trip_02.jpg"));
        EXPECT_FALSE(fs::exists(folder / "Trip_02.jpg"));
    }
}

class RenameSectionTest : public test::EditingTest {};

TEST_F(RenameSectionTest, TheSectionTakesTheNewPathsAndLeavesOtherFilesAlone) {
    test::TempFolder photos;
    const std::string a = (photos / "a" / "x.jpg").string(), b = (photos / "a" / "y.jpeg").string(),
                      c = (photos / "b" / "z.jpg").string();
    fs::create_directories(photos / "a");
    fs::create_directories(photos / "b");
    test::WriteJpeg(a, test::PatternPicture(40, 30, 1));
    test::WriteJpeg(b, test::PatternPicture(40, 30, 2));
    test::WriteJpeg(c, test::PatternPicture(40, 30, 3));
    // The new name of picture 0 is taken by another photograph, which must survive.
    test::WriteJpeg(photos / "a" / "Trip_00.jpg", test::PatternPicture(40, 30, 4));
    const std::string taken = test::ReadText(photos / "a" / "Trip_00.jpg"), first = test::ReadText(a);
    StartAlbum();
    AddSection("Summer");
    editor.views.pictures = {a, b, c, b};  // b listed twice
    editor.views.itemForIndex = c;
    // Stores the lists before the two flags are cleared, so that a change in either flag comes
    // from the renaming.
    editor.PreserveCurrentData();
    SectionAt(0).thumbnailsStale = false;  // thumbnails current
    editor.EditedAlbum().modified = false;
    test::RecordingProgress progress;
    RenameCurrentSectionPictures(editor, {"Trip", 2}, progress);
    // Picture 0 stays a because Trip_00.jpg is taken. b becomes number 1 and c number 2. The
    // second b, number 3, finds its file already moved by the first and keeps the old path.
    const std::vector<std::string> want = {a, (photos / "a" / "Trip_01.jpg").string(),
                                           (photos / "b" / "Trip_02.jpg").string(), b};
    EXPECT_EQ(SectionAt(0).pictures, want);
    EXPECT_EQ(editor.views.pictures, want);
    EXPECT_EQ(SectionAt(0).itemForIndex, want[2]);
    EXPECT_EQ(editor.views.itemForIndex, want[2]);
    EXPECT_EQ(test::ReadText(a), first);
    EXPECT_EQ(test::ReadText(photos / "a" / "Trip_00.jpg"), taken);
    EXPECT_FALSE(fs::exists(b));  // the second entry keeps a path that is gone
    // The places of the pictures in the list have not changed, and renaming their files does not
    // make the thumbnails stale.
    EXPECT_FALSE(SectionAt(0).thumbnailsStale);
    EXPECT_TRUE(editor.EditedAlbum().modified);
    EXPECT_FALSE(progress.visible);
}

TEST_F(RenameSectionTest, ACancelledRenameStillPutsTheFilesRenamedSoFarIntoTheSection) {
    test::TempFolder photos;
    std::vector<std::string> pictures;
    for (const char* name : {"x.jpg", "y.jpg", "z.jpg"}) {
        test::WriteJpeg(photos / name, test::PatternPicture(8, 6, 1));
        pictures.push_back((photos / name).string());
    }
    StartAlbum();
    AddSection("Summer");
    editor.views.pictures = pictures;
    editor.views.itemForIndex = pictures[0];
    editor.EditedAlbum().modified = false;
    // The views have not been stored yet, so this call has to do it before it takes the list of
    // pictures.
    std::optional<SectionRename> rename = BeginSectionRename(editor, {"Trip", 2});
    ASSERT_TRUE(rename);
    EXPECT_EQ(rename->pictures, pictures);  // the views were committed
    CancelFlag cancel;
    const auto renamer = [&cancel](const fs::path& from, const fs::path& to) {
        // The first file is still renamed to the end, and the second is never begun.
        cancel.Request();  // pressed while the first file is renamed
        return RenameNoReplace(from, to);
    };
    test::RecordingProgress progress;
    EXPECT_THROW(RenameSectionFiles(*rename, progress, &cancel, renamer), Cancelled);
    EXPECT_TRUE(SectionAt(0).pictures == pictures);  // the section changes on the editor's side only
    // Needed after a cancel too. Without it the section would go on naming x.jpg, which is now
    // Trip_00.jpg on disk.
    ApplySectionRename(editor, *rename);
    const std::vector<std::string> want = {(photos / "Trip_00.jpg").string(), pictures[1], pictures[2]};
    EXPECT_EQ(SectionAt(0).pictures, want);
    EXPECT_EQ(editor.views.pictures, want);
    // The picture for the index was x.jpg, the one file that was renamed, so the choice moves with
    // it.
    EXPECT_EQ(SectionAt(0).itemForIndex, want[0]);
    for (const std::string& path : want) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(pictures[0]));
    EXPECT_TRUE(editor.EditedAlbum().modified);
}

// With no section there is nothing to begin: BeginSectionRename returns an empty optional, and the
// progress display is not touched at all.
TEST_F(RenameSectionTest, WithoutACurrentSectionNothingHappens) {
    StartAlbum();
    test::RecordingProgress progress;
    editor.EditedAlbum().modified = false;
    RenameCurrentSectionPictures(editor, {"Trip", 2}, progress);
    EXPECT_FALSE(BeginSectionRename(editor, {"Trip", 2}));
    EXPECT_TRUE(progress.calls.empty());
    EXPECT_FALSE(editor.EditedAlbum().modified);
}

TEST(RenamedTextTest, SaysHowManyWereRenamed) {
    const struct {
        int total, renamed;
        const char* said;
    } cases[] = {
        {3, 3, "3 pictures renamed"},
        {1, 1, "1 picture renamed"},
        {3, 2, "2 of 3 pictures renamed; the others keep their names"},
        {2, 0, "0 of 2 pictures renamed; the others keep their names"},
    };
    for (const auto& c : cases) {
        SectionRename rename;
        // The text depends on how many entries there are, not on what they say, so one path
        // repeated is enough. With a total of 3 and 2 renamed it reads "2 of 3", and when the
        // numbers agree the total is given alone.
        rename.pictures.assign(static_cast<std::size_t>(c.total), "/a/x.jpg");
        rename.outcome.renamed = c.renamed;
        EXPECT_EQ(RenamedText(rename), c.said);
    }
}

}  // namespace
}  // namespace pm
