/*
 * Converts between civil dates, Unix seconds and 100-nanosecond ticks, and tells the time from the
 * machine or from a simulation. All conversions meet in daysFromCivil and its inverse,
 * civilFromUnixSeconds, which the parser also uses to check dates. Once setLocal has run, the
 * clock reads its base date plus the elapsed time fed in through setElapsed, so it stands still
 * between those calls.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

// Years are counted from March, which puts the leap day last and makes month lengths follow one
// formula. 1970-01-01 becomes year 1969 of that count: era 4, yoe 369, doy 306, doe 135080, and
// 584388 + 135080 - 719468 = 0.
int64_t daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

DateTime civilFromUnixSeconds(int64_t s) {
    // Rounds down for negative times too: -1 gives day -1 and rem 86399, which is 23:59:59 on
    // 1969-12-31.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    y += (m <= 2);
    DateTime out;
    out.year = int(y);
    out.month = int(m);
    out.day = int(d);
    out.hour = int(rem / 3600);
    out.minute = int(rem % 3600 / 60);
    out.second = int(rem % 60);
    return out;
}

int64_t unixSecondsOf(const DateTime& d) {
    return daysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600 + d.minute * 60 + d.second;
}

// 0001-01-01 is 719162 days before 1970-01-01.
static constexpr int64_t DAYS_0001_TO_1970 = 719162;

int64_t ticksOf(const DateTime& d) {
    return (unixSecondsOf(d) + DAYS_0001_TO_1970 * 86400) * TICKS_PER_SECOND;
}

DateTime dateOfTicks(int64_t ticks) {
    return civilFromUnixSeconds(ticks / TICKS_PER_SECOND - DAYS_0001_TO_1970 * 86400);
}

bool parseDateTime(const std::string& text, DateTime& out) {
    DateTime d;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour,
                        &d.minute, &d.second, &tail);
    if (n == 7) return false;  // something after the seconds
    // Three fields are a plain date and five leave out the seconds; an hour without minutes (four)
    // is refused.
    if (n != 3 && n != 5 && n != 6) return false;
    if (n == 3 && text.size() != 10) return false;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 59 || d.year < 1 || d.year > 9999)
        return false;
    // Reject 2026-02-30 and the like: the date must survive a round trip.
    DateTime back = civilFromUnixSeconds(unixSecondsOf(d));
    // 2026-02-30 comes back as March 2, so it is refused and `out` stays untouched.
    if (back.day != d.day || back.month != d.month) return false;
    out = d;
    return true;
}

std::string formatDateTime(const DateTime& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}

Clock::Clock() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    utcOffset_ = local.tm_gmtoff;
}

DateTime Clock::localNow() const {
    if (simulated_) return civilFromUnixSeconds(int64_t(baseLocalSeconds_ + (elapsed_ - baseElapsed_)));
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

double Clock::utcNowSeconds() const {
    // The simulated base is local time, so the machine's offset, read once in the constructor, is
    // taken off to get UTC.
    if (simulated_) return baseLocalSeconds_ + (elapsed_ - baseElapsed_) - double(utcOffset_);
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::setLocal(const DateTime& local) {
    simulated_ = true;
    baseLocalSeconds_ = double(unixSecondsOf(local));
    // Time that passed before the call must not count: set at 100 s elapsed, the clock is 60 s
    // past `local` at 160 s.
    baseElapsed_ = elapsed_;
}

}  // namespace engine
