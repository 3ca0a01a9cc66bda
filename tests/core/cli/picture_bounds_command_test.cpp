// Pictures that claim more than they hold, given to pelmora-cli.
#include <gtest/gtest.h>

#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__, while clang is asked through __has_feature. That question
// stands in an #if of its own because a compiler without __has_feature could not parse it in the
// same condition as the defined() test.
#define PELMORA_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELMORA_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace pm {
namespace {
namespace fs = std::filesystem;

// A real picture of 16 x 16 pixels whose header is changed to claim 30000 x 30000, that is 900
// megapixels against the 250 allowed. Both kinds of JPEG must be refused, with no output file left
// behind.
TEST(PictureBoundsCommand, AHugeClaimedSizeIsAnErrorNamingTheFileAndTheSize) {
    test::TempFolder dir;
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const fs::path source = dir / "claims.jpg";
        test::WriteText(source, test::WithClaimedSize(test::EncodeJpeg(test::PatternPicture(16, 16), 90, progressive),
                                                      30000, 30000));
        auto r = test::RunCli({"thumbnail", source.string(), "200", (dir / "out.jpg").string()});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "Cannot read the picture \"" + source.string() +
                             "\": it claims to be 30000 x 30000 pixels, more than the 250 megapixels a picture "
                             "may have.\n");
        EXPECT_FALSE(fs::exists(dir / "out.jpg"));
    }
}

TEST(PictureBoundsCommand, RunningOutOfMemoryIsSaidInWords) {
    // 240 megapixels is within the bound, but its coefficients (about 720 MB) do not fit
    // into the 400 MB the process is given.
#ifdef PELMORA_UNDER_ADDRESS_SANITIZER
    GTEST_SKIP()
        << "the address sanitizer maps terabytes of shadow memory at start, which no address-space limit allows";
#endif
    test::TempFolder dir;
    const fs::path source = dir / "large.jpg";
    // It has to be a progressive file: its coefficients are all kept until the last scan, while a
    // baseline picture can be decoded row by row in little memory. 16000 x 15000 is 240
    // megapixels, so the size check lets it pass.
    test::WriteText(source,
                    test::WithClaimedSize(test::EncodeJpeg(test::PatternPicture(16, 16), 90, true), 16000, 15000));
    // ulimit -v counts in kilobytes. It is set in a shell that then becomes the program, so the
    // test process keeps its own memory. The program's path is $0 here and its arguments are "$@".
    auto r = test::RunProcess(
        "/bin/sh", {"-c", "ulimit -v 400000 && exec \"$0\" \"$@\"", (test::BuiltAppDir() / "pelmora-cli").string(),
                    "thumbnail", source.string(), "200", (dir / "out.jpg").string()});
    // Status 1 means the program reported the failure itself and was not ended by a signal.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "Cannot read the picture \"" + source.string() + "\": there is not enough memory to handle it.\n");
    EXPECT_FALSE(fs::exists(dir / "out.jpg"));
}

}  // namespace
}  // namespace pm
