// pelmora-cli thumbnail, run as a user runs it.
#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/named_pipe.h"
#include "support/run_process.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Runs the command line program and checks its exit code, its two output streams and the files it
// leaves in a temporary folder. A thumbnail that is written gives code 0; a picture that cannot be
// read or a destination that is refused gives 1, and bad arguments give 2, with the reason on the
// error stream.
TEST(ThumbnailCommand, WritesTheThumbnailAndPrintsItsSize) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "photo.jpg", test::PatternPicture(480, 640));
    auto r = test::RunCli({"thumbnail", (dir / "photo.jpg").string(), "200", (dir / "out.jpg").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The height follows the picture's proportions: 640 * 200 / 480 = 266.67, rounded to 267.
    EXPECT_EQ(r.out, "200x267\n");
    const test::JpegFacts facts = test::ReadJpegFacts(dir / "out.jpg");
    EXPECT_EQ(facts.width, 200);
    EXPECT_EQ(facts.height, 267);
}

TEST(ThumbnailCommand, ErrorsAndUsage) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "photo.jpg", test::PatternPicture(64, 48));
    const std::string photo = (dir / "photo.jpg").string();
    const std::string out = (dir / "out.jpg").string();
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errPart;
    } cases[] = {
        {{"thumbnail", (dir / "gone.jpg").string(), "200", out},
         1,
         "Cannot read the picture \"" + (dir / "gone.jpg").string() + "\": No such file or directory."},
        {{"thumbnail", photo, "0", out}, 2, "WIDTH must be at least 1 pixel, not \"0\""},
        {{"thumbnail", photo, "wide", out}, 2, "WIDTH must be a whole number of pixels, not \"wide\""},
        {{"thumbnail", photo, "20x", out}, 2, "not \"20x\""},
        {{"thumbnail", photo, "200"}, 2, "thumbnail"},
    };
    for (const Case& c : cases) {
        // Names the width being tried, so a case needs at least three arguments.
        SCOPED_TRACE(c.args[2]);
        auto r = test::RunCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // The cases share out, so a file left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(ThumbnailCommand, ADestThatIsNoFileIsRefusedAndKept) {
    test::TempFolder dir;
    test::WriteJpeg(dir / "photo.jpg", test::PatternPicture(64, 48));
    test::WriteText(dir / "old.jpg", "old");
    struct Case {
        const char* dest;
        fs::file_type staysAs;
    } cases[] = {{"pipe", fs::file_type::fifo}, {"link-to-pipe", fs::file_type::symlink}};
    test::MakeNamedPipe(dir / "pipe");
    // The target is relative, so it is looked up in the folder that holds the link.
    fs::create_symlink("pipe", dir / "link-to-pipe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dest);
        const fs::path dest = dir / c.dest;
        auto r = test::RunCli({"thumbnail", (dir / "photo.jpg").string(), "20", dest.string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Cannot write the file \"" + dest.string() + "\": it is not a file.\n");
        // symlink_status does not follow links, so this shows that the link itself is still there
        // and no picture has taken its place.
        EXPECT_EQ(fs::symlink_status(dest).type(), c.staysAs);
    }
    EXPECT_EQ(fs::symlink_status(dir / "pipe").type(), fs::file_type::fifo);
    // A link to a file is written through, as before.
    fs::create_symlink("old.jpg", dir / "link-to-file");
    auto r = test::RunCli({"thumbnail", (dir / "photo.jpg").string(), "20", (dir / "link-to-file").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // old.jpg held plain text before, so a picture 20 pixels wide shows that the thumbnail went
    // through the link.
    EXPECT_EQ(test::ReadJpegFacts(dir / "old.jpg").width, 20);
}

}  // namespace
}  // namespace pm
