// The pictures of one photo made together, from shared decodes (a build's thumbnail, index
// picture and screen copies of a photo), against each made alone: the same files byte for
// byte, and the same refusals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "images/display_copy.h"
#include "images/picture_pool.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "tagged_jpegs.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

struct Photo {
    const char* what;
    std::function<std::string()> jpeg;
};

// The forms the own decoder takes, those it leaves to libjpeg, and a turned photo, whose
// pictures are sampled along its stored rows.
const Photo kPhotos[] = {
    {"4:2:0", [] { return test::EncodeJpeg(test::PhotoLikePicture(640, 480, 1), 88); }},
    {"4:2:2", [] { return test::EncodeSampledJpeg(test::PatternPicture(500, 333, 2), 2, 1); }},
    {"4:4:4", [] { return test::EncodeSampledJpeg(test::PatternPicture(333, 500, 3), 1, 1); }},
    {"progressive", [] { return test::EncodeJpeg(test::PatternPicture(640, 480, 4), 90, true); }},
    {"greyscale", [] { return test::EncodeJpeg(test::GreyPatternPicture(400, 300, 5)); }},
    {"4:4:0, left to libjpeg", [] { return test::EncodeSampledJpeg(test::PatternPicture(320, 240, 6), 1, 2); }},
    {"turned a quarter",
     [] {
         return test::WithApp1(test::EncodeJpeg(test::PatternPicture(480, 320, 7)), test::OrientationBlock(6, false));
     }},
};

// Widths that sample a few pixels, most of them, the photo's own width, more than it, and
// the same width twice.
const std::vector<int> kWidths = {7, 200, 60, 300, 900, 200};

std::string Read(const fs::path& path) { return test::ReadText(path); }

TEST(SharedDecode, SampledPicturesMadeTogetherAreTheFilesMadeAlone) {
    test::TempFolder dir;
    for (const Photo& photo : kPhotos) {
        SCOPED_TRACE(photo.what);
        test::WriteText(dir / "photo.jpg", photo.jpeg());
        std::vector<ScaleTarget> targets;
        for (std::size_t k = 0; k < kWidths.size(); ++k)
            targets.push_back({dir / ("together" + std::to_string(k) + ".jpg"), kWidths[k]});
        const std::vector<PictureSize> sizes = ScalePictures(dir / "photo.jpg", targets);
        ASSERT_EQ(sizes.size(), targets.size());
        for (std::size_t k = 0; k < targets.size(); ++k) {
            SCOPED_TRACE(kWidths[k]);
            const PictureSize alone = ScalePicture(dir / "photo.jpg", dir / "alone.jpg", kWidths[k]);
            EXPECT_EQ(sizes[k].width, alone.width);
            EXPECT_EQ(sizes[k].height, alone.height);
            EXPECT_EQ(Read(targets[k].dest), Read(dir / "alone.jpg"));
        }
    }
}

TEST(SharedDecode, ScreenCopiesMadeTogetherAreTheFilesMadeAlone) {
    test::TempFolder dir;
    for (const Photo& photo : kPhotos) {
        SCOPED_TRACE(photo.what);
        test::WriteText(dir / "photo.jpg", photo.jpeg());
        // Decodes at an eighth, a half and the whole size, two copies from the half.
        std::vector<DisplayTarget> targets;
        for (const int width : {60, 240, 200, 1000, 60})
            targets.push_back({dir / ("together" + std::to_string(targets.size()) + ".jpg"), width});
        targets.push_back({dir / "decoded-as.jpg", 60, 200});
        const std::vector<PictureSize> sizes = WriteDisplayCopies(dir / "photo.jpg", targets);
        ASSERT_EQ(sizes.size(), targets.size());
        for (std::size_t k = 0; k < targets.size(); ++k) {
            SCOPED_TRACE(targets[k].dest.filename().string());
            const PictureSize alone =
                WriteDisplayCopy(dir / "photo.jpg", {dir / "alone.jpg", targets[k].width, targets[k].decodeAsWidth});
            EXPECT_EQ(sizes[k].width, alone.width);
            EXPECT_EQ(sizes[k].height, alone.height);
            EXPECT_EQ(Read(targets[k].dest), Read(dir / "alone.jpg"));
        }
    }
}

TEST(SharedDecode, APhotoRefusedAloneIsRefusedTogetherAndNothingIsWritten) {
    test::TempFolder dir;
    test::WriteTruncatedJpeg(dir / "cut.jpg", test::PatternPicture(400, 300), 900);
    test::WriteJpegCutInItsData(dir / "cut-in-data.jpg", test::PatternPicture(400, 300));
    test::WriteJpeg(dir / "good.jpg", test::PatternPicture(400, 300));
    struct Case {
        const char* what;
        fs::path source;
        int badWidth;  // a second target's width
    };
    for (const Case& c :
         {Case{"cut short", dir / "cut.jpg", 100}, Case{"cut in its data", dir / "cut-in-data.jpg", 100},
          Case{"a width of nothing", dir / "good.jpg", 0}}) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(ScalePictures(c.source, {{dir / "a.jpg", 50}, {dir / "b.jpg", c.badWidth}}), Error);
        EXPECT_THROW(WriteDisplayCopies(c.source, {{dir / "a.jpg", 50}, {dir / "b.jpg", c.badWidth}}), Error);
        EXPECT_FALSE(fs::exists(dir / "a.jpg"));
        EXPECT_FALSE(fs::exists(dir / "b.jpg"));
    }
}

class SharedDecodePool : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i)
            test::WriteJpeg(dir_ / ("photo" + std::to_string(i) + ".jpg"), test::PatternPicture(640, 480, 10 + i));
    }
    fs::path Photo(int i) const { return dir_ / ("photo" + std::to_string(i) + ".jpg"); }

    test::TempFolder dir_;
};

TEST_F(SharedDecodePool, ThePicturesOfOnePhotoAreTheFilesEachMadeAloneGives) {
    // Each photo's pictures spread over the list, as a build lists them: thumbnails, copies,
    // screen copies, then index pictures.
    std::vector<PictureJob> jobs;
    for (int i = 0; i < 3; ++i) jobs.push_back({Photo(i), dir_ / ("t" + std::to_string(i) + ".jpg"), 120});
    for (int i = 0; i < 3; ++i)
        jobs.push_back({Photo(i), dir_ / ("p" + std::to_string(i) + ".jpg"), 0, PictureWork::Copy});
    for (int i = 0; i < 3; ++i) {
        jobs.push_back({Photo(i), dir_ / ("d" + std::to_string(i) + ".jpg"), 300, PictureWork::Display});
        jobs.push_back({Photo(i), dir_ / ("t2-" + std::to_string(i) + ".jpg"), 240, PictureWork::Display, 300});
    }
    jobs.push_back({Photo(1), dir_ / "index.jpg", 90});
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        PicturePool pool(jobs, threads);
        for (std::size_t j = jobs.size(); j-- > 0;) pool.Wait(j);  // collected in any order
        for (const PictureJob& job : jobs) {
            SCOPED_TRACE(job.dest.filename().string());
            const fs::path alone = dir_ / "alone.jpg";
            if (job.work == PictureWork::Scale)
                ScalePicture(job.source, alone, job.width);
            else if (job.work == PictureWork::Display)
                WriteDisplayCopy(job.source, {alone, job.width, job.decodeAsWidth});
            else
                CopyPicture({job.source, alone, 0, job.work});
            EXPECT_EQ(Read(job.dest), Read(alone));
            fs::remove(job.dest);
        }
    }
}

TEST_F(SharedDecodePool, APictureThatFailsFailsAloneAndThoseAfterItAreNeverStarted) {
    // The thumbnail cannot be written (its folder is missing); the screen copy after it,
    // of the same photo, is not started, as when each job stands alone.
    const std::vector<PictureJob> jobs = {
        {Photo(0), dir_ / "d0.jpg", 300, PictureWork::Display},
        {Photo(0), dir_ / "missing" / "t0.jpg", 120},
        {Photo(0), dir_ / "d0-2x.jpg", 600, PictureWork::Display},
    };
    {
        PicturePool pool(jobs, 1);
        pool.Wait(0);
        EXPECT_THROW(pool.Wait(1), Error);
        EXPECT_THROW(pool.Wait(2), Error);
    }
    WriteDisplayCopy(Photo(0), dir_ / "alone.jpg", 300);
    EXPECT_EQ(Read(dir_ / "d0.jpg"), Read(dir_ / "alone.jpg"));
    EXPECT_FALSE(fs::exists(dir_ / "d0-2x.jpg"));
    // Collected by a caller whose failures they are not, they are made.
    PicturePool pool(jobs, 1);
    pool.Wait(0);
    EXPECT_THROW(pool.Wait(1), Error);
    pool.WaitOrMake(2);
    WriteDisplayCopy(Photo(0), dir_ / "alone.jpg", 600);
    EXPECT_EQ(Read(dir_ / "d0-2x.jpg"), Read(dir_ / "alone.jpg"));
}

}  // namespace
}  // namespace pm
