// One pool of pictures for a whole build, and the memory its decoders may hold at once.
#include "images/picture_pool.h"

#include <gtest/gtest.h>

#include "images/jpeg_reader.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

TEST(DecodeMemoryNeed, IsTheWholePicturesCoefficientsForMultiScanFilesOnly) {
    test::TempFolder dir;
    struct Case {
        const char* what;
        test::Picture picture;
        bool progressive;
        std::int64_t blocks;  // 128 bytes each
    } cases[] = {
        {"baseline colour", test::PatternPicture(64, 48), false, 0},
        // 4:2:0: luminance 8 x 6 blocks, each chroma 4 x 3.
        {"progressive colour", test::PatternPicture(64, 48), true, 48 + 12 + 12},
        // Luminance 9 x 7 blocks, rounded up to 10 x 8 for its 2 x 2 sampling; chroma 5 x 4.
        {"progressive, odd size", test::PatternPicture(65, 49), true, 80 + 20 + 20},
        {"progressive greyscale", test::GreyPatternPicture(64, 48), true, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteJpeg(dir / "p.jpg", c.picture, 90, c.progressive);
        EXPECT_EQ(JpegReader(dir / "p.jpg").WholePictureBytes(), c.blocks * 128);
    }
}

class PicturePoolTest : public ::testing::Test {
protected:
    // count progressive pictures of the same size, and their thumbnails made one by one.
    std::vector<PictureJob> Pictures(int count, bool progressive) {
        std::vector<PictureJob> jobs;
        fs::create_directories(dir_ / "pool");
        fs::create_directories(dir_ / "single");
        for (int i = 0; i < count; ++i) {
            const auto source = dir_ / ("p" + std::to_string(i) + ".jpg");
            test::WriteJpeg(source, test::PatternPicture(320, 240, static_cast<unsigned>(i) + 1), 90, progressive);
            const std::string name = std::to_string(i) + "-t.jpg";
            GenerateThumbnail(50, source, dir_ / "single" / name);
            jobs.push_back({source, dir_ / "pool" / name, 50});
        }
        return jobs;
    }
    void ExpectSameAsOneByOne(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = std::to_string(i) + "-t.jpg";
            EXPECT_EQ(test::ReadText(dir_ / "pool" / name), test::ReadText(dir_ / "single" / name)) << name;
        }
    }
    test::TempFolder dir_;
};

TEST_F(PicturePoolTest, ProgressiveDecodesStayWithinTheBudget) {
    const std::vector<PictureJob> jobs = Pictures(12, true);
    const std::int64_t one = JpegReader(jobs[0].source).WholePictureBytes();
    ASSERT_GT(one, 0);
    struct Case {
        const char* what;
        std::int64_t budget;
        std::int64_t mostHeld;
    } cases[] = {
        {"room for two", 2 * one + one / 2, 2 * one},
        {"room for one", one, one},
        {"less than one: each alone", one / 3, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "pool");
        fs::create_directories(dir_ / "pool");
        PicturePool pool(jobs, 6, c.budget);
        for (std::size_t i = 0; i < pool.size(); ++i) pool.Wait(i);
        EXPECT_LE(pool.memory().Peak(), c.mostHeld);
        EXPECT_GE(pool.memory().Peak(), one);
        ExpectSameAsOneByOne(12);
    }
}

TEST_F(PicturePoolTest, BaselineDecodesHoldNothing) {
    PicturePool pool(Pictures(8, false), 4, 1);
    for (std::size_t i = 0; i < pool.size(); ++i) pool.Wait(i);
    EXPECT_EQ(pool.memory().Peak(), 0);
    ExpectSameAsOneByOne(8);
}

TEST_F(PicturePoolTest, PicturesMayBeCollectedInAnyOrder) {
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        fs::remove_all(dir_ / "pool");
        fs::remove_all(dir_ / "single");
        PicturePool pool(Pictures(6, false), threads);
        for (const std::size_t i : {5u, 0u, 3u, 1u, 4u, 2u}) {
            pool.Wait(i);
            EXPECT_TRUE(fs::exists(pool.job(i).dest)) << i;
        }
        ExpectSameAsOneByOne(6);
    }
}

TEST_F(PicturePoolTest, APictureNeverStartedAfterAFailureGivesThatFailure) {
    // One worker takes the pictures in order, so none after the failed one starts.
    {
        std::vector<PictureJob> jobs = Pictures(6, false);
        jobs[2].source = dir_ / "gone.jpg";
        PicturePool pool(jobs, 1);
        pool.Wait(0);
        pool.Wait(1);
        for (const std::size_t i : {2u, 5u}) {
            try {
                pool.Wait(i);
                ADD_FAILURE() << "no error for " << i;
            } catch (const Error& e) {
                EXPECT_NE(std::string(e.what()).find("gone.jpg"), std::string::npos) << e.what();
            }
        }
    }
    // Several workers may have taken later pictures before the failure: those finish, and
    // the ones made are the first of the list, each as one by one; every other gives the failure.
    fs::remove_all(dir_ / "pool");
    std::vector<PictureJob> jobs = Pictures(12, false);
    jobs[2].source = dir_ / "gone.jpg";
    PicturePool pool(jobs, 4);
    bool oneNeverStarted = false;  // pictures are handed out in order: those made are a prefix
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(i);
        try {
            pool.Wait(i);
            EXPECT_NE(i, 2u);
            EXPECT_FALSE(oneNeverStarted) << "made after a picture that was never started";
            const std::string name = std::to_string(i) + "-t.jpg";
            EXPECT_EQ(test::ReadText(dir_ / "pool" / name), test::ReadText(dir_ / "single" / name));
        } catch (const Error& e) {
            EXPECT_GE(i, 2u);
            EXPECT_NE(std::string(e.what()).find("gone.jpg"), std::string::npos) << e.what();
            if (i > 2) oneNeverStarted = true;
        }
    }
}

}  // namespace
}  // namespace pm
