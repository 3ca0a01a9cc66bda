/*
 * Turns times into local-time text with strftime, whose %x and %X follow the process's locale.
 */
#include "platform/clock.h"

#include <clocale>

namespace pm {

namespace {
const SystemClock kSystemClock;

std::string Format(std::time_t t, const char* format) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[128];
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    // A text that does not fit the buffer makes n 0, so the result is empty.
    return std::string(buf, n);
}
}  // namespace

const Clock& DefaultClock() { return kSystemClock; }

void UseUserLocale() { std::setlocale(LC_ALL, ""); }

std::string ShortDateText(std::time_t t) { return Format(t, "%x"); }

std::string DateTimeText(std::time_t t) { return Format(t, "%x %X"); }

}  // namespace pm
