// The destination is replaced whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Puts an old file at the destination, or leaves its folder out, then runs GenerateThumbnail and
// looks at what is on disk. Success must swap the old file for the new one. A bad source or a
// read-only folder must raise Error and leave the old bytes as they were.
TEST(ThumbnailWrite, ReplacesAnEarlierFileAndLeavesNothingElse) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "src" / "a.jpg", test::PatternPicture(320, 240));
    // This text is no JPEG, so the width read below can only come from the new file.
    test::WriteText(dir / "out" / "0-t.jpg", "old thumbnail");
    GenerateThumbnail(100, dir / "src" / "a.jpg", dir / "out" / "0-t.jpg");
    EXPECT_EQ(test::ReadJpegFacts(dir / "out" / "0-t.jpg").width, 100);
    // The exact listing also catches a temporary file left beside the destination.
    EXPECT_EQ(ListFolder(dir / "out"), std::vector<fs::path>{dir / "out" / "0-t.jpg"});
}

TEST(ThumbnailWrite, AFailedSourceKeepsTheEarlierFile) {
    test::TempFolder dir;
    const test::Picture picture = test::PatternPicture(320, 240);
    test::WriteTruncatedJpeg(dir / "src" / "cut.jpg", picture, test::EncodeJpeg(picture).size() * 3 / 4);
    test::WriteText(dir / "out" / "0-t.jpg", "old thumbnail");
    EXPECT_THROW(GenerateThumbnail(100, dir / "src" / "cut.jpg", dir / "out" / "0-t.jpg"), Error);
    EXPECT_EQ(test::ReadText(dir / "out" / "0-t.jpg"), "old thumbnail");
    EXPECT_EQ(ListFolder(dir / "out"), std::vector<fs::path>{dir / "out" / "0-t.jpg"});
}

TEST(ThumbnailWrite, AnUnwritableDestinationIsAnErrorNamingIt) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "a.jpg", test::PatternPicture(64, 48));
    const fs::path dest = dir / "no such folder" / "0-t.jpg";
    try {
        GenerateThumbnail(50, dir / "a.jpg", dest);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + dest.string() + "\""), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

TEST(ThumbnailWrite, AReadOnlyFolderKeepsItsFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders: ThumbnailPermissions runs this as another user";
    test::TempFolder dir;
    test::WriteJpeg(dir / "a.jpg", test::PatternPicture(64, 48));
    test::WriteText(dir / "out" / "0-t.jpg", "old thumbnail");
    // Without write permission on the folder no entry can be created or renamed in it, though the
    // old file's own permissions are unchanged.
    fs::permissions(dir / "out", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(GenerateThumbnail(50, dir / "a.jpg", dir / "out" / "0-t.jpg"), Error);
    // EXPECT_THROW does not leave the test when it fails, so write permission comes back either
    // way and the folder's contents can be deleted.
    fs::permissions(dir / "out", fs::perms::owner_all);
    EXPECT_EQ(test::ReadText(dir / "out" / "0-t.jpg"), "old thumbnail");
}

}  // namespace
}  // namespace pm
