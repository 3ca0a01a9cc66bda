// Pictures whose header claims a size beyond what the program decodes.
#include <gtest/gtest.h>

#include "images/jpeg_reader.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

TEST(PictureBounds, AClaimedSizeBeyondTheBoundIsRefusedBeforeDecoding) {
    test::TempFolder dir;
    const test::Picture small = test::PatternPicture(16, 16);
    struct Case {
        int width, height;
        bool progressive;
        const char* message;  // what the error says after the file's name
    } cases[] = {
        {30000, 30000, false, "it claims to be 30000 x 30000 pixels, more than the 250 megapixels a picture may have."},
        {30000, 30000, true, "it claims to be 30000 x 30000 pixels, more than the 250 megapixels a picture may have."},
        {65500, 65500, true, "it claims to be 65500 x 65500 pixels, more than the 250 megapixels a picture may have."},
        {20000, 12501, true, "it claims to be 20000 x 12501 pixels, more than the 250 megapixels a picture may have."},
        // Within the bound the picture is decoded, and these have almost no data.
        {20000, 12500, false, "Premature end of JPEG file."},
        {65500, 2000, false, "Premature end of JPEG file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                     (c.progressive ? " progressive" : " baseline"));
        const fs::path source = dir / "claims.jpg";
        // Only the claimed size is changed; the data is still that of a 16 x 16 picture, so a
        // large claim costs almost nothing on disk.
        test::WriteText(source, test::WithClaimedSize(test::EncodeJpeg(small, 90, c.progressive), c.width, c.height));
        // Reading the size alone reports the claim as it stands, even beyond the bound; the
        // refusal comes from making the thumbnail.
        const PictureSize claimed = ReadJpegSize(source);
        EXPECT_EQ(claimed.width, c.width);
        EXPECT_EQ(claimed.height, c.height);
        try {
            GenerateThumbnail(100, source, dir / "t.jpg");
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            // The exact text tells a refusal by size from a failure while decoding, which a check
            // of the exception type alone could not.
            EXPECT_EQ(std::string(e.what()), "Cannot read the picture \"" + source.string() + "\": " + c.message);
        }
        EXPECT_FALSE(fs::exists(dir / "t.jpg"));
    }
}

TEST(PictureBounds, AScaledCopyBeyondTheBoundIsRefused) {
    // A width typed for reduced copies, on a tall picture: 60000 x 45000 pixels.
    test::TempFolder dir;
    test::WriteJpeg(dir / "photo.jpg", test::PatternPicture(40, 30));
    try {
        WriteReducedCopy(dir / "photo.jpg", dir / "r.jpg", 60000);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot scale the picture \"" + (dir / "photo.jpg").string() +
                                             "\" to 60000 pixels across: it would be 60000 x 45000 pixels, more "
                                             "than the 250 megapixels a picture may have.");
    }
    EXPECT_FALSE(fs::exists(dir / "r.jpg"));
}

}  // namespace
}  // namespace pm
