// The pictures of a whole local build made by one pool: the files, the progress and the
// errors are those of one-by-one making.
#include "site/build_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "platform/error.h"
#include "publish_fixture.h"
#include "site/local_build.h"
#include "support/held_save.h"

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
    // prepare runs once the location is gone, before the build.
    Run Build(unsigned threads, const std::function<void()>& prepare = nullptr) {
        std::filesystem::remove_all(Location());
        if (prepare) prepare();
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

bool HasHiddenFile(const std::map<std::string, std::string>& files) {
    return std::any_of(files.begin(), files.end(), [](const auto& file) {
        return std::filesystem::path(file.first).filename().string().front() == '.';
    });
}

TEST_F(BuildPicturesTest, APictureThatFailsInALaterSectionStopsTheBuildThereAsOneByOne) {
    struct Case {
        const char* what;
        std::string named;               // the file the error names
        bool late;                       // the sections before S4 were built
        std::function<void()> spoil;     // done to the album once
        std::function<void()> inTheWay;  // done before every build
    };
    const std::filesystem::path blocked = Location() / "S4" / "p1.jpg";
    const std::filesystem::path damaged = dir_ / "damaged.jpg";
    const std::vector<Case> cases = {
        {"a picture that is gone", "gone.jpg", false,
         [&] { album_.sections[4].pictures[1] = (dir_ / "gone.jpg").string(); }, nullptr},
        {"a picture cut short", damaged.string(), true,
         [&] {
             const std::string whole = test::ReadText(album_.sections[4].pictures[1]);
             test::WriteText(damaged, whole.substr(0, whole.size() / 2));
             album_.sections[4].pictures[1] = damaged.string();
         },
         nullptr},
        {"a copy that cannot be written", blocked.string(), true, nullptr,
         [&] { std::filesystem::create_directories(blocked); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        album_.sections.clear();
        ManySections();
        if (c.spoil) c.spoil();
        const Run single = Build(1, c.inTheWay);
        ASSERT_NE(single.error.find(c.named), std::string::npos) << single.error;
        ASSERT_EQ(single.files.count("S3/p2.jpg"), c.late ? 1u : 0u);
        for (const unsigned threads : {2u, 5u}) {
            SCOPED_TRACE(threads);
            const Run pooled = Build(threads, c.inTheWay);
            EXPECT_EQ(pooled.error, single.error);
            EXPECT_EQ(pooled.calls, single.calls);
            // Pictures made ahead of the failure were never collected: they are gone, and
            // nothing is left under a final name that one by one did not write.
            EXPECT_EQ(pooled.files, single.files);
            EXPECT_FALSE(HasHiddenFile(pooled.files));
        }
    }
}

TEST_F(BuildPicturesTest, PicturesStoppedByAFailureNobodyCollectsAreMadeByTheirOwnSteps) {
    // S2 gets another thumbnail width when it is shown, so nobody collects the thumbnails
    // planned for it. The second of them fails (a folder stands at the hidden name the pool
    // writes it under), and a worker is kept inside the third until S3 is shown, so no
    // later picture is started: S2's copies, the later sections and the index pictures are
    // made by the steps that collect them, with the files, progress and errors of one by one.
    ManySections();
    const std::filesystem::path doomed = album_.sections[4].pictures[1];
    const std::filesystem::path kept = dir_ / "kept.jpg";
    std::filesystem::copy_file(doomed, kept);
    const Album planned = album_;
    std::optional<test::HeldSave> held;
    bool removeWhenS3IsShown = false;
    context_.selectSection = [&](int index) {
        album_.currentSection = index;
        if (index == 2) album_.sections[2].thumbnailWidth += 7;
        if (index == 3) {
            held.reset();
            if (removeWhenS3IsShown) std::filesystem::remove(doomed);
        }
    };
    const auto prepare = [&] {
        album_ = planned;
        std::filesystem::copy_file(kept, doomed, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::create_directories(Location() / "S2" / ".1-t.jpg.new");
        held.emplace(Location() / "S2" / ".2-t.jpg.new");
    };
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove ? "a later picture removed during the build" : "the later sections sound");
        removeWhenS3IsShown = remove;
        const Run single = Build(1, prepare);
        ASSERT_EQ(single.error.find(doomed.string()) != std::string::npos, remove) << single.error;
        ASSERT_EQ(single.files.count(remove ? "S3/p2.jpg" : "idx7.jpg"), 1u);
        const Run pooled = Build(2, prepare);
        EXPECT_EQ(pooled.error, single.error);
        EXPECT_EQ(pooled.calls, single.calls);
        EXPECT_EQ(pooled.files, single.files);
        EXPECT_FALSE(HasHiddenFile(pooled.files));
    }
    context_.selectSection = nullptr;
}

TEST_F(BuildPicturesTest, ASectionChangedWhenItIsShownGetsItsOwnPicturesOnly) {
    // The window commits the section shown before as the next one is selected, so the
    // section built may differ from the one planned; what the pool made for the plan
    // must never replace what the section makes itself.
    struct Case {
        const char* what;
        std::function<void(Section&)> change;
    };
    const std::vector<Case> cases = {
        {"another thumbnail width", [](Section& s) { s.thumbnailWidth += 7; }},
        {"the pictures in another order", [](Section& s) { std::reverse(s.pictures.begin(), s.pictures.end()); }},
        {"a picture taken out", [](Section& s) { s.pictures.pop_back(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        album_.sections.clear();
        ManySections();
        const Album planned = album_;
        context_.selectSection = [&](int index) {
            album_.currentSection = index;
            if (index == 2) c.change(album_.sections[2]);
        };
        album_ = planned;
        const Run single = Build(1);
        ASSERT_EQ(single.error, "");
        ASSERT_EQ(single.files.count("S2/0-t.jpg"), 1u);
        for (const unsigned threads : {2u, 5u}) {
            SCOPED_TRACE(threads);
            album_ = planned;
            const Run pooled = Build(threads);
            EXPECT_EQ(pooled.error, "");
            EXPECT_EQ(pooled.files, single.files);
            EXPECT_EQ(pooled.calls, single.calls);
        }
        context_.selectSection = nullptr;
    }
}

TEST_F(BuildPicturesTest, OnlyThePlannedPictureIsTakenFromThePool) {
    // A section changed after the plan was made (another source, another width) makes
    // its own thumbnails rather than take the planned ones.
    ManySections();
    std::filesystem::create_directories(Location());
    const std::vector<PictureJob> planned = PlanLocalBuildPictures(context_, AutomaticBuildRequest(album_, Location()));
    ASSERT_EQ(planned.size(), 7u * 3u * 2u + 7u);
    // Each section's copies come first: they cost little work, and their disk writes go
    // on while its thumbnails are made.
    EXPECT_EQ(planned.front().dest, Location() / "S0" / "p0.jpg");
    EXPECT_EQ(planned.front().work, PictureWork::CopyWithoutLocation) << "the location is removed unless asked";
    context_.removeLocation = false;
    EXPECT_EQ(PlanLocalBuildPictures(context_, AutomaticBuildRequest(album_, Location())).front().work,
              PictureWork::Copy);
    context_.removeLocation = true;
    EXPECT_EQ(planned[3].dest, Location() / "S0" / "0-t.jpg");
    EXPECT_EQ(planned[3].work, PictureWork::Scale);
    EXPECT_EQ(planned.back().dest, Location() / "idx7.jpg");
    EXPECT_TRUE(std::filesystem::is_directory(Location() / "S6")) << "the plan makes the folders";
    BuildPictures pictures(context_, planned);
    EXPECT_EQ(context_.buildPictures, &pictures);
    const PictureJob& job = planned[10];  // the second thumbnail of S1
    EXPECT_TRUE(pictures.Makes(job));
    EXPECT_FALSE(pictures.Makes({job.source, job.dest, job.width + 1}));
    EXPECT_FALSE(pictures.Makes({planned[11].source, job.dest, job.width}));
    EXPECT_FALSE(pictures.Makes({job.source, Location() / "elsewhere.jpg", job.width}));
    EXPECT_FALSE(pictures.Makes({job.source, job.dest, job.width, PictureWork::CopyWithoutLocation}));
    EXPECT_FALSE(pictures.Take({job.source, job.dest, job.width + 1}));
    EXPECT_FALSE(std::filesystem::exists(job.dest)) << "a picture not taken has no final name";
    EXPECT_TRUE(pictures.Take(job));
    EXPECT_TRUE(std::filesystem::is_regular_file(job.dest));
    EXPECT_FALSE(pictures.Makes(job)) << "a picture is taken once";
}

}  // namespace
}  // namespace pm
