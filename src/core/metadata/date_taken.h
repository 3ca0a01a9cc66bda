#pragma once
// When a photo was taken, as its camera's clock said (Exif DateTimeOriginal): local time
// of no stated zone, to the second.
#include <compare>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace pm {

struct DateTaken {
    int year = 0;
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 60 (a leap second)

    auto operator<=>(const DateTaken&) const = default;
};

// An Exif date, "YYYY:MM:DD HH:MM:SS". Some programs leave out the seconds ("YYYY:MM:DD
// HH:MM"): they count as 0. Anything else, and the blank or zero dates of cameras whose
// clock was never set ("0000:00:00 00:00:00"), is no date.
std::optional<DateTaken> ParseExifDate(std::string_view text);

// The date in the locale's short date and long time ("%x %X"), as file dates are shown.
std::string DateTakenText(const DateTaken& date);

}  // namespace pm
