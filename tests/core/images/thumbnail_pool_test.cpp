// Thumbnails of a section made on worker threads.
#include "images/thumbnail_pool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Base for the tests below. Entry i of requests_ belongs to picture i, and each test gets its own
// folder and list, so files left by one test can't satisfy the existence checks of another.
class ThumbnailPool : public ::testing::Test {
protected:
    // Pictures of very different sizes, the largest first, so that workers finish out of
    // picture order.
    void MakePictures(int count) {
        for (int i = 0; i < count; ++i) {
            // Picture 0 is 1200 wide; the rest cycle through five small widths from 64 to 224.
            // Picture 4 gets 64 + 40 * 4 = 224 and picture 5 starts again at 64.
            const int width = i == 0 ? 1200 : 64 + 40 * (i % 5);
            const auto path = dir_ / "src" / ("picture " + std::to_string(i) + ".jpg");
            // The last argument differs for each picture. Widths repeat every five pictures, so
            // size alone would not tell picture 1 from picture 6 if their results were swapped.
            test::WriteJpeg(path, test::PatternPicture(width, width * 3 / 4, static_cast<unsigned>(i) + 1));
            requests_.push_back({path, dir_ / "pool" / (std::to_string(i) + "-t.jpg")});
        }
        // The destination folders have to exist beforehand, because making a thumbnail does not
        // create them.
        fs::create_directories(dir_ / "pool");
        fs::create_directories(dir_ / "single");
    }

    test::TempFolder dir_;
    std::vector<ThumbnailRequest> requests_;
};

TEST_F(ThumbnailPool, WritesTheSameFilesAsOneByOneAndReportsInOrder) {
    MakePictures(9);
    // The counts run from a single worker to 16, which is more workers than the nine pictures.
    for (const unsigned threads : {1u, 2u, 4u, 16u}) {
        SCOPED_TRACE(threads);
        // Clears the results of the previous thread count, otherwise the existence check in the
        // callback would pass on old files.
        for (const auto& r : requests_) fs::remove(r.dest);
        std::vector<std::size_t> reported;
        const auto caller = std::this_thread::get_id();
        GenerateThumbnails(
            96, requests_,
            [&](std::size_t index) {
                // Because the callback runs on the calling thread, it can append to reported
                // without a lock.
                EXPECT_EQ(std::this_thread::get_id(), caller);
                EXPECT_TRUE(fs::exists(requests_[index].dest)) << "reported before it was written";
                reported.push_back(index);
            },
            threads);
        // Stops here on a wrong count, since the loop below uses positions in reported to index
        // requests_.
        ASSERT_EQ(reported.size(), requests_.size());
        for (std::size_t i = 0; i < reported.size(); ++i) {
            EXPECT_EQ(reported[i], i);
            const auto single = dir_ / "single" / requests_[i].dest.filename();
            // The direct call on the same source is the yardstick: the pool has to give the same
            // bytes whatever the number of threads.
            GenerateThumbnail(96, requests_[i].source, single);
            EXPECT_EQ(test::ReadText(requests_[i].dest), test::ReadText(single)) << i;
        }
    }
}

TEST_F(ThumbnailPool, AFailedPictureIsReportedAfterTheOnesBeforeIt) {
    MakePictures(8);
    // Only the source is replaced by a file that was never written; the destination stays valid,
    // so reading is what fails.
    requests_[3].source = dir_ / "src" / "gone.jpg";
    std::vector<std::size_t> reported;
    try {
        GenerateThumbnails(
            64, requests_, [&](std::size_t index) { reported.push_back(index); }, 4);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("gone.jpg"), std::string::npos) << e.what();
    }
    // Picture 3 and those after it must not be reported, even if a worker had already finished a
    // later one. Whether files of pictures 4 to 7 exist is left unchecked, as that depends on
    // timing.
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1, 2}));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(fs::exists(requests_[i].dest)) << i;
    EXPECT_FALSE(fs::exists(requests_[3].dest));
}

TEST_F(ThumbnailPool, NoPictureIsStartedOnceOneFailed) {
    // Picture 0 keeps one worker busy for a long time; picture 1 fails at once. The
    // others are small, each its own photo (the pictures of one photo are made together):
    // a pool that went on would make all of them while the caller still waits for
    // picture 0.
    constexpr int kCount = 40;
    constexpr unsigned kThreads = 4;
    test::WriteJpeg(dir_ / "src" / "large.jpg", test::PatternPicture(2400, 1800));
    fs::create_directories(dir_ / "pool");
    requests_.push_back({dir_ / "src" / "large.jpg", dir_ / "pool" / "0-t.jpg"});
    requests_.push_back({dir_ / "src" / "gone.jpg", dir_ / "pool" / "1-t.jpg"});
    for (int i = 2; i < kCount; ++i) {
        const std::string name = std::to_string(i);
        test::WriteJpeg(dir_ / "src" / (name + ".jpg"), test::PatternPicture(320, 240));
        requests_.push_back({dir_ / "src" / (name + ".jpg"), dir_ / "pool" / (name + "-t.jpg")});
    }

    EXPECT_THROW(GenerateThumbnails(64, requests_, {}, kThreads), Error);
    EXPECT_TRUE(fs::exists(requests_[0].dest)) << "a picture in flight is finished";
    int madeAfter = 0;
    for (int i = 2; i < kCount; ++i) madeAfter += fs::exists(requests_[static_cast<std::size_t>(i)].dest) ? 1 : 0;
    // A pool that went on makes all 38 while the caller waits for picture 0. One that stops
    // makes those in flight, and those the other workers took while the worker of picture 1
    // had not yet run (on a loaded machine, several): far fewer than half.
    EXPECT_LE(madeAfter, kCount / 2) << "pictures made after the failed one";
}

TEST_F(ThumbnailPool, AnErrorFromTheProgressCallbackStopsTheWork) {
    MakePictures(6);
    std::vector<std::size_t> reported;
    EXPECT_THROW(GenerateThumbnails(
                     64, requests_,
                     [&](std::size_t index) {
                         reported.push_back(index);
                         // The index is recorded before the throw, so the list ends with 1. The
                         // exception has to reach the caller with its own type, not turned into an
                         // Error.
                         if (index == 1) throw std::runtime_error("cancelled");
                     },
                     3),
                 std::runtime_error);
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 1}));
}

TEST_F(ThumbnailPool, NothingToDoCallsNothing) {
    bool called = false;
    // An empty list must return normally although four threads are asked for.
    GenerateThumbnails(
        64, {}, [&](std::size_t) { called = true; }, 4);
    EXPECT_FALSE(called);
}

TEST(ThumbnailPoolThreads, DefaultIsBetweenOneAndEight) {
    const unsigned threads = DefaultThumbnailThreads();
    EXPECT_GE(threads, 1u);
    EXPECT_LE(threads, 8u);
}

}  // namespace
}  // namespace pm
