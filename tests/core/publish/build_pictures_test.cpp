// The pictures of a whole local build made by one pool: the files, the progress and the
// errors are those of one-by-one making.
#include "publish/build_pictures.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/error.h"
#include "publish/local_build.h"
#include "publish_fixture.h"

namespace pm {
namespace {

class BuildPicturesTest : public test::PublishTest {
protected:
    // Many small sections, pictures of varied sizes so that workers finish out of order.
    void ManySections() {
        for (int s = 0; s < 7; ++s) {
            Section& section = AddSection("S" + std::to_string(s), 3, 60 + 30 * (s % 4));
            section.thumbnailWidth = 40 + 5 * s;
        }
        album_.thumbnailSize = 70;
        album_.currentSection = 0;
    }
    std::filesystem::path Location() const { return dir_ / "site"; }

    struct Run {
        std::map<std::string, std::string> files;  // every file below the location, by name
        std::vector<std::string> calls;            // every progress call
        std::string error;                         // what the build threw, if it did
    };
    Run Build(unsigned threads) {
        std::filesystem::remove_all(Location());
        progress_.calls.clear();
        context_.thumbnailThreads = threads;
        Run run;
        try {
            BuildLocalAutomatic(context_, Location());
        } catch (const Error& e) {
            run.error = e.what();
        }
        EXPECT_EQ(context_.buildPictures, nullptr) << "the build's pool outlived it";
        run.calls = progress_.calls;
        for (const std::string& name : test::FilesBelow(Location()))
            run.files[name] = test::ReadText(Location() / name);
        return run;
    }
};

TEST_F(BuildPicturesTest, ManySectionsGiveTheFilesAndTheProgressOfOneByOne) {
    ManySections();
    const Run single = Build(1);
    ASSERT_EQ(single.error, "");
    ASSERT_EQ(single.files.count("S6/2-t.jpg"), 1u);
    ASSERT_EQ(single.files.count("idx7.jpg"), 1u);
    for (const unsigned threads : {2u, 5u}) {
        SCOPED_TRACE(threads);
        const Run pooled = Build(threads);
        EXPECT_EQ(pooled.error, "");
        EXPECT_EQ(pooled.files, single.files);
        EXPECT_EQ(pooled.calls, single.calls);
    }
}

TEST_F(BuildPicturesTest, APictureThatFailsInALaterSectionStopsTheBuildThereAsOneByOne) {
    ManySections();
    album_.sections[4].pictures[1] = (dir_ / "gone.jpg").string();
    const Run single = Build(1);
    ASSERT_NE(single.error.find("gone.jpg"), std::string::npos) << single.error;
    for (const unsigned threads : {2u, 5u}) {
        SCOPED_TRACE(threads);
        const Run pooled = Build(threads);
        EXPECT_EQ(pooled.error, single.error);
        EXPECT_EQ(pooled.calls, single.calls);
        // What one by one made is all there; the pool may have gone on a little further
        // in the later sections before the failure stopped it, and never past its workers.
        for (const auto& [name, bytes] : single.files) EXPECT_EQ(pooled.files.at(name), bytes) << name;
        EXPECT_EQ(pooled.files.count("autorun.inf"), 0u);
        EXPECT_EQ(pooled.files.count("index.html"), 0u);
    }
}

TEST_F(BuildPicturesTest, OnlyThePlannedPictureIsTakenFromThePool) {
    // A section changed after the plan was made (another source, another width) makes
    // its own thumbnails rather than take the planned ones.
    ManySections();
    std::filesystem::create_directories(Location());
    const std::vector<PictureJob> planned = PlanLocalBuildPictures(context_, AutomaticBuildRequest(album_, Location()));
    ASSERT_EQ(planned.size(), 7u * 3u + 7u);
    EXPECT_EQ(planned.front().dest, Location() / "S0" / "0-t.jpg");
    EXPECT_EQ(planned.back().dest, Location() / "idx7.jpg");
    EXPECT_TRUE(std::filesystem::is_directory(Location() / "S6")) << "the plan makes the folders";
    const BuildPictures pictures(context_, planned);
    EXPECT_EQ(context_.buildPictures, &pictures);
    const PictureJob& job = planned[4];
    EXPECT_TRUE(pictures.Makes(job));
    EXPECT_FALSE(pictures.Makes({job.source, job.dest, job.width + 1}));
    EXPECT_FALSE(pictures.Makes({planned[5].source, job.dest, job.width}));
    EXPECT_FALSE(pictures.Makes({job.source, Location() / "elsewhere.jpg", job.width}));
}

}  // namespace
}  // namespace pm
