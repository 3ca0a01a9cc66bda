// Previews in the application's "preview" folder, opened through the desktop.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/file_address.h"
#include "publish_fixture.h"
#include "site/preview_builds.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {

using test::FilesBelow;
using test::ReadText;

class PreviewBuilds : public test::PublishTest {};

// The stale flag decides whether thumbnails are made, not the files on disk. The first preview
// makes them and clears the flag. The second, run after 1-t.jpg was deleted, leaves the gap, so
// code that drops a thumbnail must also set the flag.
TEST_F(PreviewBuilds, SectionPreviewMakesThumbnailsOnlyWhileStale) {
    Section& section = AddSection("Beach", 2);
    const auto folder = Preview() / "Beach";
    PreviewSection(context_);
    EXPECT_TRUE(std::filesystem::exists(folder / "1-t.jpg"));
    EXPECT_FALSE(section.thumbnailsStale);
    std::filesystem::remove(folder / "1-t.jpg");
    PreviewSection(context_);
    EXPECT_FALSE(std::filesystem::exists(folder / "1-t.jpg")) << "current thumbnails are not made again";
    // AddSection set a width of 50, so a result of 60 can only come from a thumbnail made anew
    // with the changed setting.
    section.thumbnailWidth = 60;
    section.thumbnailsStale = true;  // what changing the width does
    PreviewSection(context_);
    EXPECT_EQ(test::PhotoSize(folder / "1-t.jpg").first, 60);
}

// With 45 pictures at thirty a page, index.html takes pictures 0 to 29 and p2.html takes 30 to 44,
// so there is no p3.html.
TEST_F(PreviewBuilds, FortyFivePicturesAtThirtyAPageLinkToTheirOwnFiles) {
    Section& section = AddSection("Beach", 45, 8);
    const auto page = PreviewSection(context_);
    const auto folder = Preview() / "Beach";
    EXPECT_EQ(page, folder / "index.html");
    EXPECT_TRUE(std::filesystem::exists(folder / "p2.html"));
    EXPECT_FALSE(std::filesystem::exists(folder / "p3.html"));
    const std::string second = ReadText(folder / "p2.html");
    // Picture 44 is the last one. Its thumbnail is numbered through the whole section and not
    // afresh on each page, and its link is a file URL to the album's own photo.
    EXPECT_NE(second.find("<a href=\"" + PathToFileURL(section.pictures[44]) + "\"><img src=\"44-t.jpg\""),
              std::string::npos);
    // A link to p44.jpg would point at a copy of the photo beside the page, which the preview does
    // not use.
    EXPECT_EQ(second.find("p44.jpg"), std::string::npos);
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{(folder / "index.html").string()}));
}

TEST_F(PreviewBuilds, AMissingPreviewFolderIsMade) {
    AddSection("Beach", 1);
    std::filesystem::remove_all(Preview());
    PreviewSection(context_);
    EXPECT_TRUE(std::filesystem::exists(Preview() / "Beach" / "index.html"));
}

// Zero pictures still give one page, counted as "1 of 1" and not "1 of 0". The two files beside it
// are the top and middle graphics of the section theme.
TEST_F(PreviewBuilds, AnEmptySectionIsOnePageWithoutThumbnails) {
    AddSection("Empty", 0);
    PreviewSection(context_);
    EXPECT_EQ(FilesBelow(Preview() / "Empty"), (std::set<std::string>{"i1.jpg", "i2.jpg", "index.html"}));
    EXPECT_NE(ReadText(Preview() / "Empty" / "index.html").find(" | Page 1 of 1 |"), std::string::npos);
}

TEST_F(PreviewBuilds, AfterAnUploadBuildTheSectionPreviewRewritesThePagesAndKeepsTheThumbnails) {
    AddSection("Beach", 2);
    PreviewSection(context_);
    const auto folder = Preview() / "Beach";
    const std::string thumbnail = ReadText(folder / "0-t.jpg");
    // This stands in for the page an upload build leaves, whose link goes to a copied p0.jpg. The
    // stale flag is already false here, so the next preview has to rewrite pages without regard to
    // that flag.
    test::WriteText(folder / "index.html", "<a href=\"p0.jpg\">");
    PreviewSection(context_);
    EXPECT_EQ(ReadText(folder / "0-t.jpg"), thumbnail);
    EXPECT_EQ(ReadText(folder / "index.html").find("p0.jpg"), std::string::npos);
}

// The index pictures are numbered from 1, one for each section, and i3.jpg is the bottom graphic
// of the index theme. The exact file set also shows that no section folder is built along the way.
TEST_F(PreviewBuilds, IndexPreviewOfUnpreviewedSectionsHasEveryIndexPicture) {
    AddSection("One", 1);
    AddSection("Two", 2);
    const auto page = PreviewIndex(context_);
    EXPECT_EQ(page, Preview() / "index.html");
    EXPECT_EQ(FilesBelow(Preview()), (std::set<std::string>{"i3.jpg", "idx1.jpg", "idx2.jpg", "index.html"}));
    // The index takes its picture size from the album's thumbnailSize of 40, not from the
    // section's thumbnailWidth of 50.
    EXPECT_EQ(test::PhotoSize(Preview() / "idx2.jpg").first, 40);
    EXPECT_TRUE(progress_.calls.empty()) << "the index preview shows no progress";
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{page.string()}));
}

TEST_F(PreviewBuilds, IndexPreviewRefusesANameThatIsNoFolderName) {
    // Such a name could end the link's attribute and write markup of its own.
    AddSection("Beach", 1);
    // The bad name comes second, after a good one, so the check must reach beyond the first
    // section before index.html is written.
    AddSection("x\" onmouseover=\"alert(1)", 1);
    EXPECT_THROW(PreviewIndex(context_), Error);
    EXPECT_FALSE(std::filesystem::exists(Preview() / "index.html"));
    EXPECT_TRUE(desktop_.opened.empty());
}

TEST_F(PreviewBuilds, AlbumPreviewBuildsEverySectionThenTheIndex) {
    AddSection("One", 1);
    AddSection("Two", 1);
    // AddSection leaves the newest section current, so this goes back to the first. The recorded 0
    // then shows that the run selects the first section too, even though it is already current.
    album_.currentSection = 0;
    std::vector<int> selected;
    context_.selectSection = [&](int i) {
        selected.push_back(i);
        album_.currentSection = i;
    };
    PreviewAlbum(context_);
    EXPECT_EQ(selected, (std::vector<int>{0, 1}));
    EXPECT_EQ(album_.currentSection, 1) << "the last section stays selected";
    EXPECT_TRUE(std::filesystem::exists(Preview() / "One" / "index.html"));
    EXPECT_TRUE(std::filesystem::exists(Preview() / "Two" / "0-t.jpg"));
    EXPECT_TRUE(std::filesystem::exists(Preview() / "index.html"));
    EXPECT_EQ(progress_.statuses,
              (std::vector<std::string>{"Building Section... [One]||", "Building Section... [Two]||"}));
    // The bar counts sections: two of them give a maximum of 2, and the index at the end adds no
    // step.
    EXPECT_EQ(progress_.thisFileMaximum, 2);
    EXPECT_EQ(progress_.thisFilePosition, 2);
    EXPECT_EQ(progress_.processLabel, "Current Section");
    EXPECT_EQ(progress_.fileLabel, "Album Preview");
    EXPECT_FALSE(progress_.visible);
    // Each section's page is built but only the album index is opened, once.
    EXPECT_EQ(desktop_.opened, (std::vector<std::string>{(Preview() / "index.html").string()}));
}

TEST_F(PreviewBuilds, SectionPreviewProgressIsCompactAndClosed) {
    AddSection("Beach", 1);
    PreviewSection(context_);
    // A fatal check, because the lines below index the first three calls and would read past the
    // end of a shorter list.
    ASSERT_GE(progress_.calls.size(), 3u);
    EXPECT_EQ(progress_.calls[0], "SetCaption(Previewing Section)");
    EXPECT_EQ(progress_.calls[1], "UseCompactLayout");
    EXPECT_EQ(progress_.calls[2], "Show");
    EXPECT_EQ(progress_.calls.back(), "Close");
    EXPECT_EQ(progress_.layout, ProgressLayout::Compact);
}

TEST_F(PreviewBuilds, AFailedBuildOpensNothing) {
    Section& section = AddSection("Beach", 2);
    // The header is whole, so the build starts; the data fails it half way.
    test::WriteJpegCutInItsData(section.pictures[0], test::PatternPicture(64, 48));
    EXPECT_THROW(PreviewSection(context_), Error);
    EXPECT_TRUE(desktop_.opened.empty());
    EXPECT_TRUE(progress_.visible) << "the progress stays on screen after an error";
}

TEST_F(PreviewBuilds, ABadSectionNameIsRefusedBeforeAnythingIsWritten) {
    Section& section = AddSection("Beach", 1);
    // The name is changed only after AddSection has written the photo under "Beach". Taken from
    // app/preview, "../../outside" climbs two folders and lands in dir_ / "outside", which is the
    // path checked below.
    section.name = "../../outside";
    EXPECT_THROW(PreviewSection(context_), Error);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "outside"));
    EXPECT_TRUE(FilesBelow(Preview()).empty());
}

// "Beach" and "beach" differ only in case and count as one folder. The clash is tested before any
// build, whichever section is current: the album and index previews run with "Hills" selected,
// which has no part in it.
TEST_F(PreviewBuilds, TwoSectionsOfOneFolderStopEveryBuildBeforeAnythingIsWritten) {
    AddSection("Beach", 1);
    AddSection("Hills", 1);
    AddSection("beach", 1);
    const std::string expected =
        "The sections \"Beach\" and \"beach\" would be built into one folder. Give one of them another name with "
        "Add Section, then move its pictures there.";
    struct Case {
        const char* what;
        int current;
        // A plain function pointer is enough because the lambdas below capture nothing.
        std::filesystem::path (*run)(PublishContext&);
    } cases[] = {
        {"album preview", 1, [](PublishContext& c) { return PreviewAlbum(c); }},
        {"index preview", 1, [](PublishContext& c) { return PreviewIndex(c); }},
        {"section preview of one of them", 2, [](PublishContext& c) { return PreviewSection(c); }},
    };
    for (const Case& c : cases) {
        album_.currentSection = c.current;
        try {
            c.run(context_);
            ADD_FAILURE() << c.what << " went on";
        } catch (const Error& error) {
            const std::string text = error.what();
            // Either section may be named first. The opening words up to the second closing quote
            // are 32 characters long, so substr(32) keeps the rest of the sentence for the swapped
            // form. Changing the names or the wording before that point means changing the number.
            EXPECT_TRUE(text == expected || text == "The sections \"beach\" and \"Beach\"" + expected.substr(32))
                << c.what << ": " << text;
        }
        // Checked after each case, so a build that wrote something before refusing is reported
        // under its own name.
        EXPECT_TRUE(FilesBelow(Preview()).empty()) << c.what;
    }
    // A section whose name no other shares still previews.
    album_.currentSection = 1;
    EXPECT_NO_THROW(PreviewSection(context_));
}

}  // namespace
}  // namespace pm
