// Exif dates as cameras and editors write them, and what is no date.
#include <gtest/gtest.h>

#include <clocale>

#include "metadata/date_taken.h"

namespace pm {
namespace {

// Runs ParseExifDate over accepted and refused texts, then checks how DateTaken values compare and
// how DateTakenText prints them. Text that is no date gives nullopt, not an error.
TEST(ExifDate, ReadsTheFormsWritersUse) {
    const struct {
        // A string_view can hold a trailing NUL: the 19 characters of a date plus the NUL make the
        // length of 20 given below.
        std::string_view text;
        std::optional<DateTaken> date;
    } cases[] = {
        {"2024:05:06 10:20:30", DateTaken{2024, 5, 6, 10, 20, 30}},
        {"2024:05:06 10:20", DateTaken{2024, 5, 6, 10, 20, 0}},
        {std::string_view("2024:05:06 10:20:30\0", 20), DateTaken{2024, 5, 6, 10, 20, 30}},
        {"2024:05:06 10:20:30 ", DateTaken{2024, 5, 6, 10, 20, 30}},
        {"2016:12:31 23:59:60", DateTaken{2016, 12, 31, 23, 59, 60}},
        {"0000:00:00 00:00:00", std::nullopt},
        {"    :  :     :  :  ", std::nullopt},
        {"", std::nullopt},
        {"2024:05:06", std::nullopt},
        {"2024-05-06 10:20:30", std::nullopt},
        {"2024:13:06 10:20:30", std::nullopt},
        {"2024:05:06 24:00:00", std::nullopt},
        {"2024:05:06 10:20:3", std::nullopt},
        {"2024:05:06 10:20:30+02:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseExifDate(c.text), c.date) << '"' << std::string(c.text) << '"';
}

TEST(ExifDate, OrdersByTimeTaken) {
    EXPECT_LT((DateTaken{2023, 12, 31, 23, 59, 59}), (DateTaken{2024, 1, 1, 0, 0, 0}));
    // Hours compare as numbers; as unpadded text, 10 would sort before 9.
    EXPECT_LT((DateTaken{2024, 1, 1, 9, 0, 0}), (DateTaken{2024, 1, 1, 10, 0, 0}));
    EXPECT_EQ((DateTaken{2024, 1, 1, 9, 0, 0}), (DateTaken{2024, 1, 1, 9, 0, 0}));
}

TEST(ExifDate, TextFollowsTheLocale) {
    // Copied into a string because later setlocale calls may overwrite the returned text.
    const std::string before = std::setlocale(LC_TIME, nullptr);
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(DateTakenText({2024, 5, 6, 10, 20, 0}), "05/06/24 10:20:00");
    // setlocale returns null where this locale is not installed, and the German check is then
    // skipped.
    if (std::setlocale(LC_TIME, "de_DE.UTF-8")) {
        EXPECT_EQ(DateTakenText({2024, 5, 6, 10, 20, 0}), "06.05.2024 10:20:00");
    }
    std::setlocale(LC_TIME, before.c_str());
}

}  // namespace
}  // namespace pm
