// Whether the album root holds a section's folder, read from a detailed listing.
#include <gtest/gtest.h>

#include "transfer/remote_listing.h"

namespace pm {
namespace {

// One line to match against a name, with the answer EndsWithName must give for the pair.
struct EndsWithNameCase {
    const char* name;
    const char* line;
    bool expected;
    // GoogleTest finds this by argument-dependent lookup and prints a failing case as name and
    // line instead of raw bytes.
    friend void PrintTo(const EndsWithNameCase& c, std::ostream* out) { *out << c.name << " in \"" << c.line << '"'; }
};

class EndsWithNameTest : public ::testing::TestWithParam<EndsWithNameCase> {};

// The first place where a blank and the name stand together has to be the end of the line. In the
// third case that place is the owner column, so the answer is false although the line ends in
// "Holiday" as well.
TEST_P(EndsWithNameTest, FirstBlankAndNameMustEndTheLine) {
    const auto& c = GetParam();
    EXPECT_EQ(EndsWithName(c.name, c.line), c.expected) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, EndsWithNameTest,
    ::testing::Values(
        EndsWithNameCase{"Holiday", "drwxr-xr-x   2 root     root         4096 Mar 05  2024 Holiday", true},
        EndsWithNameCase{"Holiday", "drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday", true},
        EndsWithNameCase{"Holiday", "drwxr-xr-x   2 Holiday  root         4096 Mar 05  2024 Holiday", false},
        EndsWithNameCase{"Holiday", "Holiday", true},
        EndsWithNameCase{"Holiday", "drwxr-xr-x   2 root     root         4096 Mar 05  2024 Holidays", false},
        EndsWithNameCase{"Holiday", "day", false}, EndsWithNameCase{"Holiday", "", false}));

// EndsWithName accepts this same line for "Holiday", so ListingShowsFolder has to compare the
// whole name column.
TEST(UploadListing, AFolderWhoseNameEndsInTheSectionNameDoesNotCount) {
    const std::vector<std::string> listing = {
        "drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday",
    };
    EXPECT_FALSE(ListingShowsFolder(listing, "Holiday"));
    EXPECT_TRUE(ListingShowsFolder(listing, "Summer Holiday"));
}

// The reverse case: EndsWithName refuses this line because of the owner, yet the folder is there
// and must be found.
TEST(UploadListing, AnOwnerNamedLikeTheSectionDoesNotHideItsFolder) {
    const std::vector<std::string> listing = {
        "drwxr-xr-x   2 Holiday  root         4096 Mar 05  2024 Holiday",
    };
    EXPECT_TRUE(ListingShowsFolder(listing, "Holiday"));
}

// The leading "-" instead of "d" marks a plain file, which cannot hold the section's pictures.
TEST(UploadListing, AFileOfTheSectionsNameIsNotItsFolder) {
    const std::vector<std::string> listing = {
        "-rw-r--r--   1 root     root         4096 Mar 05  2024 Holiday",
    };
    EXPECT_FALSE(ListingShowsFolder(listing, "Holiday"));
}

TEST(UploadListing, WindowsStyleLinesAreReadByTheirName) {
    // There is no permission column here; "<DIR>" marks the folder and the name keeps its blank.
    const std::vector<std::string> listing = {"03-05-24  10:00AM       <DIR>          Summer Holiday"};
    EXPECT_TRUE(ListingShowsFolder(listing, "Summer Holiday"));
    EXPECT_FALSE(ListingShowsFolder(listing, "Holiday"));
}

TEST(UploadListing, LinesOfNoKnownFormFallBackToTheirEnd) {
    EXPECT_TRUE(ListingShowsFolder({"Holiday"}, "Holiday"));
    // Nothing in such a line tells a folder from a file, so a matching end is enough.
    EXPECT_TRUE(ListingShowsFolder({"something Holiday"}, "Holiday"));
    EXPECT_FALSE(ListingShowsFolder({}, "Holiday"));
}

}  // namespace
}  // namespace pm
