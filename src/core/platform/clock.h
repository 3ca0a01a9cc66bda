#pragma once
// The time and its texts in the user's locale; tests pin both.
#include <ctime>
#include <string>

namespace pm {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::time_t Now() const = 0;
};

class SystemClock : public Clock {
public:
    std::time_t Now() const override { return std::time(nullptr); }
};

class FixedClock : public Clock {
public:
    explicit FixedClock(std::time_t t) : t_(t) {}
    std::time_t Now() const override { return t_; }
    void Set(std::time_t t) { t_ = t; }

private:
    std::time_t t_;
};

// The system clock, for callers that are not handed one (tests pass a FixedClock instead).
const Clock& DefaultClock();

// Adopts the user's locale for dates, times and numbers (setlocale(LC_ALL, "")).
void UseUserLocale();

// The short date of the locale ("%x").
std::string ShortDateText(std::time_t t);
// The short date and long time of the locale ("%x %X").
std::string DateTimeText(std::time_t t);

}  // namespace pm
