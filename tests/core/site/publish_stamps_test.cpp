// A run that works on a copy of the album hands back what it wrote: whatever an operation
// ends with (done, failed, stopped by the user), the album with the run's stamps applied
// and its current section switched is the album the run left.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "album/album_file.h"
#include "platform/cancellation.h"
#include "site/album_upload.h"
#include "site/local_build.h"
#include "site/preview_builds.h"
#include "site/publish_stamps.h"
#include "upload_fixture.h"

namespace pm {
namespace {

// Written in another form and year than the stamps of the fixed clock, so a section a run has
// stamped can be told from one it left alone.
constexpr const char* kEarlierStamp = "1999-12-31 23:59:00";

enum class End { Done, Failed, Cancelled };

struct StampsCase {
    const char* name;
    // The location is the target folder of the local builds. The previews and uploads ignore it.
    std::function<void(PublishContext&, const std::filesystem::path& location)> run;
    test::FtpUser user;
    const char* cancelAt;  // the progress call during which Cancel is pressed; empty: none
    End end;

    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const StampsCase& c, std::ostream* out) { *out << c.name; }
};

// Everything an album holds, the in-memory fields too (the password is left out: its
// stored form differs at every writing).
std::string Described(Album album) {
    // The album came in by value, so clearing the password leaves the caller's album as it was.
    album.ftpPassword.clear();
    std::string text = AlbumFileText(album) + "current=" + std::to_string(album.currentSection) +
                       " modified=" + std::to_string(album.modified) + "\n";
    // One line for each section, such as "Two: stale=0 tab=0", so that a mismatch shows which
    // section differs.
    for (const Section& s : album.sections)
        text += s.name + ": stale=" + std::to_string(s.thumbnailsStale) + " tab=" + std::to_string(s.lastTab) + "\n";
    return text;
}

class PublishStamps : public test::UploadFixture, public ::testing::WithParamInterface<StampsCase> {};

// Takes a copy of the album before the run, lets the run change album_, then carries only the
// stamps and the current section over to the copy. If a run changes anything else that Described
// shows, the two texts differ, and the stamps need to carry that field as well.
TEST_P(PublishStamps, TheAlbumARunLeftIsTheAlbumBeforeWithItsStampsAndSwitch) {
    const StampsCase& c = GetParam();
    for (const char* name : {"One", "Two", "Three"}) AddSection(name, 2).lastUploaded = kEarlierStamp;
    // One section is current and two are stale, so both values of the flag pass through the
    // stamps.
    album_.sections[1].thumbnailsStale = false;  // made before, and kept
    album_.currentSection = 0;
    UseUser(c.user);
    CancelFlag cancel;
    context_.cancel = &cancel;
    if (*c.cancelAt) {
        const std::string prefix = c.cancelAt;
        // The prefix is captured by value because it ends with this block, while the handler is
        // called later during the run. A search from position 0 accepts only calls that begin with
        // the prefix.
        progress_.onCall = [&cancel, prefix](const std::string& call) {
            if (call.rfind(prefix, 0) == 0) cancel.Request();
        };
    }
    // Copied after the whole setup, so that the run alone accounts for any difference.
    const Album before = album_;

    End end = End::Done;
    // An exception of another type is not caught here, and GoogleTest reports it as a failure of
    // the case.
    try {
        c.run(context_, dir_ / "copy");
    } catch (const Cancelled&) {
        end = End::Cancelled;
    } catch (const Error&) {
        end = End::Failed;
    }
    // Stops the test when the run ended in another way, since the comparison would then say
    // nothing about the case named.
    ASSERT_EQ(end, c.end);

    Album handedBack = before;
    ApplyStamps(StampsOf(album_), handedBack);
    handedBack.currentSection = album_.currentSection;
    EXPECT_EQ(Described(handedBack), Described(album_));
}

// Each kind of upload appears with all three ends. The refused ones log in as a user without write
// permission. The stopped local build and album upload are cancelled at section "Two" of three, so
// the album is left part way through. The prefixes must follow the wording of the progress calls:
// if one no longer matches, nothing is cancelled and the run ends as Done.
const StampsCase kCases[] = {
    {"PreviewSection", [](PublishContext& c, const auto&) { PreviewSection(c); }, test::FtpUser::Full, "", End::Done},
    {"PreviewAlbum", [](PublishContext& c, const auto&) { PreviewAlbum(c); }, test::FtpUser::Full, "", End::Done},
    {"LocalBuild", [](PublishContext& c, const auto& to) { BuildLocalAutomatic(c, to); }, test::FtpUser::Full, "",
     End::Done},
    {"LocalBuildStopped", [](PublishContext& c, const auto& to) { BuildLocalAutomatic(c, to); }, test::FtpUser::Full,
     "ShowStatus(Building section... [Two]", End::Cancelled},
    {"SectionUpload", [](PublishContext& c, const auto&) { UploadSection(c); }, test::FtpUser::Full, "", End::Done},
    {"SectionUploadRefused", [](PublishContext& c, const auto&) { UploadSection(c); }, test::FtpUser::NoWrite, "",
     End::Failed},
    {"SectionUploadStopped", [](PublishContext& c, const auto&) { UploadSection(c); }, test::FtpUser::Full,
     "ShowStatus(Uploading Images|", End::Cancelled},
    {"AlbumUpload", [](PublishContext& c, const auto&) { UploadAlbum(c); }, test::FtpUser::Full, "", End::Done},
    {"AlbumUploadRefused", [](PublishContext& c, const auto&) { UploadAlbum(c); }, test::FtpUser::NoWrite, "",
     End::Failed},
    {"AlbumUploadStopped", [](PublishContext& c, const auto&) { UploadAlbum(c); }, test::FtpUser::Full,
     "ShowStatus(Uploading ....|i1.jpg|127.0.0.1/albums/trip/Two/", End::Cancelled},
};

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Runs, PublishStamps, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StampsCase>& param) { return param.param.name; });

TEST(PublishStampsApply, TakesEachSectionsStampsInOrderAndLeavesTheRest) {
    Album album;
    for (const char* name : {"One", "Two", "Three"}) {
        Section section;
        section.name = name;
        section.caption = std::string(name) + " caption";
        section.lastUploaded = kEarlierStamp;
        section.thumbnailsStale = true;
        album.sections.push_back(section);
    }
    // Two stamps meet three sections and are matched by position, not by name. The empty text of
    // the second is a value like any other: it replaces the earlier stamp and is not skipped.
    ApplyStamps(AlbumStamps{{"12/21/2005 14:03:07", false}, {"", true}}, album);
    EXPECT_EQ(album.sections[0].lastUploaded, "12/21/2005 14:03:07");
    EXPECT_FALSE(album.sections[0].thumbnailsStale);
    EXPECT_EQ(album.sections[1].lastUploaded, "");
    EXPECT_TRUE(album.sections[1].thumbnailsStale);
    EXPECT_EQ(album.sections[2].lastUploaded, kEarlierStamp) << "beyond the stamps: left alone";
    EXPECT_EQ(album.sections[0].caption, "One caption");
}

}  // namespace
}  // namespace pm
