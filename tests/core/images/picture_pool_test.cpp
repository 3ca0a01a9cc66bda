// One pool of pictures for a whole build, and the memory its decoders may hold at once.
#include "images/picture_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>

#include "images/jpeg_reader.h"
#include "images/thumbnail.h"
#include "platform/error.h"
#include "support/held_save.h"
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

// Runs cue on a thread of its own once the thread that made this one sleeps (as it does
// in a wait for a picture), or once this one goes, whichever comes first.
class WhenAsleep {
public:
    explicit WhenAsleep(std::function<void()> cue)
        : thread_([this, cue = std::move(cue), caller = ::gettid()] {
              while (!gone_ && !Asleep(caller)) std::this_thread::yield();
              cue();
          }) {}
    ~WhenAsleep() {
        gone_ = true;
        thread_.join();
    }
    WhenAsleep(const WhenAsleep&) = delete;
    WhenAsleep& operator=(const WhenAsleep&) = delete;

private:
    static bool Asleep(pid_t thread) {
        std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
        const std::string text{std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
        // The state follows the name, which is in parentheses and may hold any character.
        const std::size_t end = text.rfind(')');
        return end != std::string::npos && end + 2 < text.size() && text[end + 2] == 'S';
    }
    std::atomic<bool> gone_{false};
    std::thread thread_;
};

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
        int mostBlocks;  // asked of the system: blocks let go are decoded into again
    } cases[] = {
        // Two at once; a block let go while the budget is full is given back, and one more
        // may be made later, as the order of the workers falls.
        {"room for two", 2 * one + one / 2, 2 * one, 3},
        {"room for one", one, one, 1},
        // Each decode makes its own block: the own decoder's, which reads the scans, and
        // libjpeg's for a file the own decoder then leaves to it.
        {"less than one: each alone, nothing kept", one / 3, one, 2 * 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "pool");
        fs::create_directories(dir_ / "pool");
        PicturePool pool(jobs, 6, c.budget);
        for (std::size_t i = 0; i < pool.size(); ++i) pool.Wait(i);
        EXPECT_LE(pool.memory().Peak(), c.mostHeld);
        EXPECT_GE(pool.memory().Peak(), one);
        EXPECT_LE(pool.memory().BlocksMade(), c.mostBlocks);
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

TEST_F(PicturePoolTest, WaitOrMakeMakesAPictureNeverStartedAfterAFailure) {
    // Both workers are kept inside pictures 0 and 1, so 2 to 5 are never started; then 0
    // fails (a folder stands at its name) and 1 is let go on cue.
    enum class Cue { None, FirstFails, SecondGoes };
    struct Step {
        std::size_t index;
        bool orMake;  // WaitOrMake, else Wait
        bool made;    // written as one by one; else it gives the failure of picture 0
        Cue whileWaiting = Cue::None;
    };
    struct Case {
        const char* what;
        bool failedBefore;  // 0 fails before the first step
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"collected after the failure",
         true,
         {{0, false, false},
          {2, true, true},
          {3, false, false},
          {3, true, true},                   // a plain wait that threw does not keep it from being made
          {2, true, true},                   // collected twice
          {1, true, true, Cue::SecondGoes},  // in flight when the pool stopped: finished, not its error
          {4, false, false},
          {5, true, true},
          {0, true, false}}},
        {"awaited when the failure comes",
         false,
         {{2, true, true, Cue::FirstFails},
          {0, false, false},
          {3, false, false},
          {5, true, true},
          {1, true, true, Cue::SecondGoes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_ / "pool");
        fs::remove_all(dir_ / "single");
        const std::vector<PictureJob> jobs = Pictures(6, false);
        std::optional<PicturePool> pool;  // goes after the saves held are let go
        test::HeldSave first(jobs[0].dest);
        test::HeldSave second(jobs[1].dest);
        const auto firstFails = [&] {
            fs::create_directory(jobs[0].dest);
            first.Release();
        };
        pool.emplace(jobs, 2);
        ASSERT_TRUE(first.AwaitWriter());
        ASSERT_TRUE(second.AwaitWriter());
        if (c.failedBefore) firstFails();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.index);
            try {
                std::optional<WhenAsleep> cue;
                if (step.whileWaiting == Cue::FirstFails) cue.emplace(firstFails);
                if (step.whileWaiting == Cue::SecondGoes) cue.emplace([&] { second.Release(); });
                step.orMake ? pool->WaitOrMake(step.index) : pool->Wait(step.index);
                EXPECT_TRUE(step.made) << "no error";
                const std::string name = std::to_string(step.index) + "-t.jpg";
                EXPECT_EQ(test::ReadText(dir_ / "pool" / name), test::ReadText(dir_ / "single" / name));
            } catch (const Error& e) {
                EXPECT_FALSE(step.made) << e.what();
                EXPECT_NE(std::string(e.what()).find(jobs[0].dest.string()), std::string::npos) << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace pm
