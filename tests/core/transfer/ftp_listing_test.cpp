// Reading folder names from detailed listing lines.
#include <gtest/gtest.h>

#include "transfer/ftp_listing.h"

namespace pm {
namespace {

// Each line goes through ParseListingLine alone, and the name, the kind and the size are compared.
// The date is what separates the size before it from the name after it, so an owner called "may"
// must not pass for a month, and blanks inside a name stay as they are. A line that stops after
// the date has no name and so gives no entry.
TEST(ParseListingLine, ServerStyles) {
    // No real size is negative, so -1 can stand for a missing one, while the 0 of empty.html
    // remains a size to be checked.
    constexpr long long kNone = -1;
    const struct {
        const char* line;
        const char* name;  // nullptr: no entry
        bool isFolder;
        long long size;  // kNone: no size
    } cases[] = {
        // pyftpdlib
        {"drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday", "Summer Holiday", true, kNone},
        {"-rw-r--r--   1 root     root        12345 Dec 21 23:58 index.html", "index.html", false, 12345},
        {"-rw-r--r--   1 root     root            0 Dec 21 23:58 empty.html", "empty.html", false, 0},
        // vsftpd
        {"drwxr-xr-x    2 102      105          4096 Mar 05  2024 Summer Holiday", "Summer Holiday", true, kNone},
        {"drwxr-xr-x    2 102      105          4096 Mar 05  2024 two  blanks\r", "two  blanks", true, kNone},
        // a link: its name, neither folder nor file size
        {"lrwxrwxrwx    1 0        0               4 Mar 05  2024 Holiday -> ../photos", "Holiday", false, kNone},
        // no group column (as some servers list)
        {"-rw-r--r--   1 ann        2272 Jan  4 00:01 0-t.jpg", "0-t.jpg", false, 2272},
        {"drwxr-xr-x   3 ann        4096 Jan  4  2026 Summer Holiday", "Summer Holiday", true, kNone},
        // ISO dates, with and without a group
        {"-rw-r--r--    1 ann  users   2393 2027-01-04 00:01 index.html", "index.html", false, 2393},
        {"-rw-r--r--    1 ann  2393 2027-01-04 00:01 two  blanks.html", "two  blanks.html", false, 2393},
        {"drwxr-xr-x    2 ann  users   4096 2027-01-04 00:01 Beach", "Beach", true, kNone},
        // an owner with the name of a month
        {"-rw-r--r--    1 may  jun    10 Jan  4 00:01 f.jpg", "f.jpg", false, 10},
        {"-rw-r--r--    1 102      105    5368709120 Mar 05  2024 big.jpg", "big.jpg", false, 5368709120LL},
        // a size that is no number
        {"-rw-r--r--    1 102      105           1,5 Mar 05  2024 odd.jpg", "odd.jpg", false, kNone},
        {"-rw-r--r--    1 102      105 99999999999999999999 Mar 05  2024 huge.jpg", "huge.jpg", false, kNone},
        // Windows
        {"12-21-26  11:58PM       <DIR>          Summer Holiday", "Summer Holiday", true, kNone},
        {"12-21-2026  11:58PM              1234 Summer Holiday.jpg", "Summer Holiday.jpg", false, 1234},
        // no entry
        {"total 12", nullptr, false, kNone},
        {"", nullptr, false, kNone},
        {"drwxr-xr-x 2 root root 4096 Mar 05 2024", nullptr, false, kNone},
        {"Holiday", nullptr, false, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = ParseListingLine(c.line);
        if (!c.name) {
            EXPECT_FALSE(entry.has_value());
            continue;
        }
        // Stops the test when there is no entry, because the checks below would otherwise read an
        // empty optional.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->isFolder, c.isFolder);
        // An unreadable size does not cost the entry: 99999999999999999999 is above the 64-bit
        // maximum of 18446744073709551615, so huge.jpg keeps its name but gets no size. The
        // 5368709120 of big.jpg is more than 32 bits can hold and has to come through whole.
        if (c.size == kNone) {
            EXPECT_FALSE(entry->size.has_value());
        } else {
            EXPECT_EQ(entry->size, static_cast<std::uint64_t>(c.size));
        }
    }
}

// A match needs a folder whose entire name is equal, including upper and lower case. Owner and
// group columns, files of the same name and the last word of a longer name do not count, and the
// folder may stand on any line of the listing.
TEST(ListingHasFolder, ComparesWholeFolderNames) {
    const struct {
        std::vector<std::string> lines;
        const char* name;
        bool found;
    } cases[] = {
        {{"drwxr-xr-x   2 root     root         4096 Mar 05  2024 Holiday"}, "Holiday", true},
        {{"drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday"}, "Holiday", false},
        {{"drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday"}, "Summer Holiday", true},
        {{"drwxr-xr-x   2 root     root         4096 Mar 05  2024 Summer Holiday"}, "summer holiday", false},
        // the owner and group are named like the section
        {{"drwxr-xr-x   2 Holiday  Holiday      4096 Mar 05  2024 Other"}, "Holiday", false},
        {{"drwxr-xr-x   2 Holiday  Holiday      4096 Mar 05  2024 Holiday"}, "Holiday", true},
        // a file of that name is no folder
        {{"-rw-r--r--   1 root     root           10 Mar 05  2024 Holiday"}, "Holiday", false},
        {{"12-21-26  11:58PM       <DIR>          Summer Holiday"}, "Holiday", false},
        {{"12-21-26  11:58PM       <DIR>          Summer Holiday"}, "Summer Holiday", true},
        {{"total 8", "-rw-r--r--   1 u g 1 Mar 05  2024 a.jpg",
          "drwxr-xr-x    2 102      105          4096 Mar 05  2024 Day 2"},
         "Day 2",
         true},
        {{}, "Holiday", false},
    };
    for (const auto& c : cases) {
        // Calling back() on an empty vector is undefined, so the case without lines gets a text of
        // its own.
        SCOPED_TRACE(c.lines.empty() ? std::string("(empty)") : c.lines.back());
        // Several cases share the same line, so the name is printed too, to tell them apart.
        EXPECT_EQ(ListingHasFolder(c.lines, c.name), c.found) << c.name;
    }
}

// Pieces are cut at line feeds, then lose one carriage return at the end, and are dropped if
// nothing is left. "\n\r\n\na b\n\n" gives an empty piece, a lone carriage return, another empty
// one and "a b", so only "a b" remains. Text after the last line feed still counts as a line, and
// a carriage return in the middle stays.
TEST(ListingLines, SplitsAtLineFeedsDroppingOneCarriageReturnAndEmptyLines) {
    const struct {
        const char* data;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"\n\r\n\na b\n\n", {"a b"}},
        {"a\r\r\nb\rc\n", {"a\r", "b\rc"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ListingLines(c.data), c.lines) << c.data;
}

}  // namespace
}  // namespace pm
