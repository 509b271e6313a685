#pragma once
// Wall clock and calendar. Dates come from one source that tests and scripts
// can set: either the machine's clock, or a simulated one that starts at a
// given local date and moves on with the world's unscaled time.

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const DateTime&) const = default;
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int year, int month, int day);
DateTime civilFromUnixSeconds(int64_t seconds);
int64_t unixSecondsOf(const DateTime& d);
// 100-nanosecond ticks from 0001-01-01 00:00 to the given date and time.
int64_t ticksOf(const DateTime& d);
DateTime dateOfTicks(int64_t ticks);
inline constexpr int64_t TICKS_PER_SECOND = 10'000'000;
inline constexpr int64_t TICKS_PER_DAY = 86'400LL * TICKS_PER_SECOND;
// "2026-12-24T10:00:00" (seconds optional, or a plain date); false on bad text.
bool parseDateTime(const std::string& text, DateTime& out);
std::string formatDateTime(const DateTime& d);

class Clock {
public:
    Clock();
    // Local wall-clock time now.
    DateTime localNow() const;
    // Seconds since 1970 in UTC, with fractions.
    double utcNowSeconds() const;
    // From now on the local clock reads `local` and runs on with world time.
    void setLocal(const DateTime& local);
    bool isSimulated() const { return simulated_; }
    // The world tells the clock how much unscaled time has passed.
    void setElapsed(double unscaledSeconds) { elapsed_ = unscaledSeconds; }
    // Local time minus UTC, in seconds, as the machine says.
    int64_t utcOffsetSeconds() const { return utcOffset_; }

private:
    bool simulated_ = false;
    double baseLocalSeconds_ = 0;  // local date as seconds since 1970 when set
    double baseElapsed_ = 0;
    double elapsed_ = 0;
    int64_t utcOffset_ = 0;
};

}  // namespace engine
