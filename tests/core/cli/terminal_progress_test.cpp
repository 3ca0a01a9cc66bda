// The line pelmora-cli draws while the real publishing operations run: their steps turned
// into "section s of S" and "picture i of N", the time elapsed and the estimate, and what
// gives way on a narrow terminal. The clock is the test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "cli/terminal_progress.h"
#include "site/album_upload.h"
#include "site/local_build.h"
#include "site/preview_builds.h"
#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "transfer/curl_ftp_client.h"

namespace pm {
namespace {

using namespace std::chrono_literals;
using cli::TerminalProgress;

// Runs the real local build, album preview and FTP upload with a TerminalProgress that draws into
// memory, then searches the drawn text. The fixture makes an album of a five-picture and a
// two-picture section; Run wires it into a PublishContext, calls the operation and lets DrawnLines
// cut the captured bytes into lines. TickingClock ties the elapsed time to the number of clock
// readings, not to the speed of the machine. The last two tests do without the fixture and check
// the raw bytes around a warning and the text of durations.
class SilentDesktop final : public DesktopOpener {
public:
    void Open(const std::string&) override {}
    void Start(const std::filesystem::path&, const std::vector<std::string>&) override {}
};

// A clock that moves on by a second each time it is read.
struct TickingClock {
    TerminalProgress::Clock::time_point now{};
    // Adds before it returns, so the first reading is one second past the epoch and no two
    // readings are equal.
    TerminalProgress::Clock::time_point operator()() { return now += 1s; }
};

// What was drawn on the stream, as the lines between carriage returns, without their
// padding and without the blank lines that erase.
class DrawnLines {
public:
    // The stream keeps the addresses of buffer_ and size_ and writes through them, so the object
    // must stay where it is. Both are declared before stream_, so their initializers have run by
    // the time open_memstream is called.
    DrawnLines() : stream_(open_memstream(&buffer_, &size_)) {}
    ~DrawnLines() {
        // Closing may still write to the buffer and move it, so it comes before the free, which
        // open_memstream leaves to its caller.
        std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* Stream() { return stream_; }
    // Flushing brings buffer_ and size_ up to date before they are copied. A return, "ab" with two
    // spaces, a return, four spaces and a last return give the one line "ab" and a widest_ of 4.
    std::vector<std::string> Lines() {
        std::fflush(stream_);
        std::vector<std::string> lines;
        const std::string text(buffer_, size_);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\r', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            // Measured before the trim so that padding counts; Widest therefore gives 0 until
            // Lines has run.
            widest_ = std::max(widest_, line.size());
            // For a line of spaces find_last_not_of returns npos, and npos + 1 wraps to 0, so the
            // whole line is erased.
            line.erase(line.find_last_not_of(' ') + 1);
            if (!line.empty()) lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }
    // The longest line drawn, padding included.
    std::size_t Widest() const { return widest_; }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
    std::size_t widest_ = 0;
};

bool AnyLine(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; });
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

class TerminalProgressRun : public ::testing::Test {
protected:
    TerminalProgressRun() {
        std::filesystem::create_directories(dir_ / "app" / "preview");
        std::filesystem::create_directories(dir_ / "tmp");
        album_.title = "Trip";
        // Five pictures are enough for an estimate to appear, from the fourth on; the two of the
        // second section are too few.
        AddSection("Walk", 5);
        AddSection("Lake", 2);
    }
    void AddSection(const std::string& name, int count) {
        Section section;
        section.name = name;
        section.caption = name;
        section.thumbnailWidth = 40;
        section.thumbnailsStale = true;
        for (int i = 0; i < count; ++i) {
            // File names count from 0 and the progress from 1, so "picture 3 of 5" of Walk is
            // p2.jpg.
            const auto photo = dir_ / "photos" / name / ("p" + std::to_string(i) + ".jpg");
            test::WriteJpeg(photo, test::PatternPicture(64, 48));
            section.pictures.push_back(photo.string());
        }
        // front() needs a picture, so count must be at least 1.
        section.itemForIndex = section.pictures.front();
        album_.sections.push_back(section);
    }
    // Runs operation with a TerminalProgress width columns wide; returns the lines drawn.
    std::vector<std::string> Run(std::size_t width, int plannedSections,
                                 const std::function<void(PublishContext&)>& operation) {
        // Outlives the inner block, so the progress is destroyed while its stream is still open
        // and what it draws at its end is captured too.
        DrawnLines drawn;
        {
            TerminalProgress progress(album_, drawn.Stream(), width, TickingClock{});
            progress.PlanSections(plannedSections);
            progress.SetPreviewFolder(dir_ / "app" / "preview");
            PublishContext context{.album = album_,
                                   .progress = progress,
                                   .themes = [](const std::string&) { return Theme{}; },
                                   .desktop = desktop_,
                                   .sound = sound_,
                                   .sounds = {},
                                   .uploadClient = &ftp_,
                                   .ftp = ftpPreferences_,
                                   .clock = clock_,
                                   .appDir = dir_ / "app",
                                   .tempDir = dir_ / "tmp",
                                   .selectSection =
                                       [&](int index) {
                                           // Moves the album's current section and the progress on
                                           // together, so that both speak of the same section.
                                           album_.currentSection = index;
                                           progress.SectionStarted(index);
                                       },
                                   .thumbnailThreads = 2,
                                   .warn = nullptr};
            operation(context);
        }
        // Lines comes before Widest because it is Lines that measures the width.
        lines_ = drawn.Lines();
        widest_ = drawn.Widest();
        return lines_;
    }

    test::TempFolder dir_;
    Album album_;
    SilentDesktop desktop_;
    SilentSoundPlayer sound_;
    CurlFtpClient ftp_;
    FtpPreferences ftpPreferences_;
    // Goes to the operation through the context; the progress gets a TickingClock of its own in
    // Run, so the two times are independent.
    FixedClock clock_{1135173787};
    std::vector<std::string> lines_;
    std::size_t widest_ = 0;
};

TEST_F(TerminalProgressRun, ALocalBuildCountsSectionsAndPicturesOfEachStep) {
    const auto lines = Run(200, 2, [&](PublishContext& c) { BuildLocalAutomatic(c, dir_ / "site"); });
    const std::string all = Joined(lines);
    // The parts stop at "elapsed " because the time itself depends on how often the clock has been
    // read by then.
    for (const char* part : {
             "Building section... [Walk]  Generating Thumbnail images...  section 1 of 2, picture 1 of 5  elapsed ",
             "Generating Thumbnail images...  section 1 of 2, picture 5 of 5  elapsed ",
             "Copying Files  section 1 of 2, picture 1 of 5  elapsed ",
             "Copying Files  section 1 of 2, picture 5 of 5  elapsed ",
             "Building section... [Lake]  Generating Thumbnail images...  section 2 of 2, picture 2 of 2  elapsed ",
             "Building section... [Lake]  Generating pages...  section 2 of 2  elapsed ",
             "Copying Files  section 2 of 2, picture 2 of 2  elapsed ",
         }) {
        EXPECT_TRUE(AnyLine(lines, part)) << part << " in\n" << all;
    }
    // The picture copied is named at the end of the line.
    EXPECT_TRUE(AnyLine(lines, "picture 3 of 5  elapsed 0:") && AnyLine(lines, (dir_ / "photos/Walk/p2.jpg").string()))
        << all;
    // The index page belongs to no section.
    const auto index = std::find_if(lines.begin(), lines.end(),
                                    [](const auto& l) { return l.starts_with("Generating index page..."); });
    ASSERT_NE(index, lines.end()) << all;
    EXPECT_EQ(index->find("section"), std::string::npos) << *index;
    // Pictures count up within a step, never down.
    const std::regex copied("^Copying Files  section 1 of 2, picture ([0-9]+) of 5");
    int last = 0;
    for (const auto& line : lines) {
        std::smatch m;
        if (!std::regex_search(line, m, copied)) continue;
        // The same picture may be drawn more than once, so equal numbers pass and only a step back
        // fails.
        EXPECT_GE(std::stoi(m[1]), last) << line;
        last = std::stoi(m[1]);
    }
    // Also fails when no line matched the pattern, as last would still be 0.
    EXPECT_EQ(last, 5);
}

TEST_F(TerminalProgressRun, TheEstimateComesOnceAFewPicturesAreDoneAndFollowsTheirPace) {
    const auto lines = Run(200, 2, [&](PublishContext& c) { BuildLocalAutomatic(c, dir_ / "site"); });
    const std::string all = Joined(lines);
    // Copying: picture i is shown before it is copied, so i - 1 are done; from three on
    // there is an estimate.
    for (int i = 1; i <= 3; ++i) {
        const std::string start = "Copying Files  section 1 of 2, picture " + std::to_string(i) + " of 5  ";
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.starts_with(start); });
        ASSERT_NE(line, lines.end()) << start << " in\n" << all;
        EXPECT_EQ(line->find("left"), std::string::npos) << *line;
    }
    // The clock moves a second at each reading and the line reads it twice a picture, so a
    // picture takes about two seconds: two more need about four, the last one about two.
    struct Case {
        int picture, fewest, most;
    } cases[] = {{4, 3, 5}, {5, 1, 3}};
    for (const auto& c : cases) {
        // Only one digit is captured after "0:0", so an estimate of ten seconds or more matches no
        // line and ends the test at the ASSERT.
        const std::regex estimate("^Copying Files  section 1 of 2, picture " + std::to_string(c.picture) +
                                  " of 5  elapsed [0-9]+:[0-9]{2}, about 0:0([0-9]) left");
        std::smatch m;
        // m points into the matched string, so l must be a reference to the element of lines; a
        // copy would be gone by the time m is read.
        const auto line =
            std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return std::regex_search(l, m, estimate); });
        ASSERT_NE(line, lines.end()) << c.picture << " in\n" << all;
        EXPECT_GE(std::stoi(m[1]), c.fewest) << *line;
        EXPECT_LE(std::stoi(m[1]), c.most) << *line;
    }
    // Two pictures are too few for an estimate.
    for (const auto& l : lines) {
        if (l.find("section 2 of 2, picture") != std::string::npos) {
            EXPECT_EQ(l.find("left"), std::string::npos) << l;
        }
    }
}

TEST_F(TerminalProgressRun, OnANarrowTerminalTheCountsAndTimesStay) {
    for (const std::size_t width : {80u, 60u}) {
        SCOPED_TRACE(width);
        // The second width then builds into a missing site folder just as the first did.
        std::filesystem::remove_all(dir_ / "site");
        const auto lines = Run(width, 2, [&](PublishContext& c) { BuildLocalAutomatic(c, dir_ / "site"); });
        // The last column stays free: 79 characters at width 80 and 59 at width 60.
        EXPECT_EQ(widest_, width - 1);
        // The time follows the counts directly here, as the word "elapsed" has been dropped to
        // save room.
        EXPECT_TRUE(AnyLine(lines, "section 1 of 2, picture 5 of 5  0:")) << Joined(lines);
        EXPECT_TRUE(AnyLine(lines, "section 2 of 2, picture 2 of 2  ")) << Joined(lines);
        EXPECT_FALSE(AnyLine(lines, "Generating Thumbnail images...")) << "the step's own text gives way first";
        // Checked only at 80 columns. The counts standing right behind "[Walk]" show that the
        // step's text between them is gone.
        if (width == 80) {
            EXPECT_TRUE(AnyLine(lines, "Building section... [Walk]  section 1 of 2")) << Joined(lines);
        }
    }
}

TEST_F(TerminalProgressRun, AnAlbumPreviewCountsItsSections) {
    // The preview writes "Section" with a capital where the local build has "section", and the
    // search is case-sensitive.
    const auto lines = Run(200, 2, [](PublishContext& c) { PreviewAlbum(c); });
    EXPECT_TRUE(AnyLine(lines, "Building Section... [Walk]  Generating Thumbnail images...  section 1 of 2, picture "))
        << Joined(lines);
    EXPECT_TRUE(AnyLine(lines, "Building Section... [Lake]  Generating pages...  section 2 of 2  elapsed "))
        << Joined(lines);
}

TEST_F(TerminalProgressRun, AnUploadCountsTheFilesThenThePicturesItSends) {
    test::FtpTestServer server;
    album_.websiteUrl = "http://example.invalid/trip";
    album_.ftpHost = "127.0.0.1";
    album_.ftpAlbumRoot = "web";
    album_.ftpUsername = test::FtpTestServer::UserName(test::FtpUser::Full);
    album_.ftpPassword = test::FtpTestServer::Password(test::FtpUser::Full);
    // The port comes from the running server, and Run puts these preferences into the context, so
    // this has to stand between the two.
    ftpPreferences_ = {.port = server.Port(), .passive = true, .caFile = ""};
    std::filesystem::create_directories(server.Root() / "web");
    const auto lines = Run(200, 2, [](PublishContext& c) { UploadAlbum(c); });
    const std::string all = Joined(lines);

    // The staging folder holds a thumbnail per picture and the section's pages.
    std::size_t staged = 0;
    // Counted in the folder after the upload, so the expected total follows the pages really
    // written instead of a fixed figure.
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "app" / "preview" / "Walk")) {
        staged += entry.is_regular_file() ? 1 : 0;
    }
    ASSERT_GT(staged, 5u);
    const std::string files = " of " + std::to_string(staged);
    EXPECT_TRUE(AnyLine(lines, "Uploading ....  section 1 of 2, file 1" + files)) << all;
    EXPECT_TRUE(AnyLine(lines, "Uploading ....  section 1 of 2, file " + std::to_string(staged) + files)) << all;
    EXPECT_TRUE(AnyLine(lines, "Uploading Images  section 1 of 2, picture 5 of 5")) << all;
    EXPECT_TRUE(AnyLine(lines, "Uploading Images  section 2 of 2, picture 1 of 2")) << all;
    EXPECT_TRUE(
        std::regex_search(all, std::regex("Uploading Images  section 1 of 2, picture [1-5] of 5 \\([0-9]+%\\)")))
        << all;
    // The album index after the sections: its own files, and no section.
    const std::regex index("\nUploading  file ([0-9]+) of ([0-9]+)  elapsed");
    std::smatch m;
    // regex_search stops at the first match, so m[1] is the number on the first index line. The
    // two spaces before "file" in the pattern leave no place for a section.
    ASSERT_TRUE(std::regex_search(all, m, index)) << all;
    EXPECT_EQ(m[1], "1");
}

TEST(TerminalProgress, AWarningGetsALineOfItsOwnAboveTheProgress) {
    Album album;
    char* buffer = nullptr;
    std::size_t size = 0;
    // A plain stream instead of DrawnLines, which would drop the returns and the wiping lines
    // whose order is checked here.
    std::FILE* stream = open_memstream(&buffer, &size);
    {
        TerminalProgress progress(album, stream, 30, TickingClock{});
        progress.Show();
        progress.ShowStatus("Copying Files", "", "");
        progress.PrintAbove("warning: left out");
    }
    std::fclose(stream);
    const std::string text(buffer, size);
    std::free(buffer);
    // Width 30 leaves 29 columns in use, so a wipe is 29 spaces between two returns.
    const std::string blank = "\r" + std::string(29, ' ') + "\r";
    // Drawn, wiped, the warning, then the progress drawn again; wiped at the end.
    const std::regex order("\rCopying Files  elapsed 0:0[0-9] *" + blank + "warning: left out\n\rCopying Files  ");
    EXPECT_TRUE(std::regex_search(text, order)) << text;
    EXPECT_TRUE(text.ends_with(blank)) << text;
}

TEST(DurationText, MinutesAndSecondsThenHours) {
    // Below an hour the minutes are not padded: 75 seconds are 1 * 60 + 15, "1:15". From 3600
    // seconds on an hour part is added and the minutes take two digits. A negative span shows as
    // zero.
    struct Case {
        std::chrono::seconds span;
        const char* text;
    } cases[] = {{0s, "0:00"}, {7s, "0:07"}, {75s, "1:15"}, {3599s, "59:59"}, {3600s, "1:00:00"}, {-5s, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(cli::DurationText(c.span), c.text) << c.span.count();
}

}  // namespace
}  // namespace pm
