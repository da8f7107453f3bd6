/*
 * Turns the current source's local fields and zone offset into Unix seconds and back. Calls go
 * through one shared source pointer, which starts as the system clock and can be swapped or reset.
 * Unix seconds are derived from local time minus the offset, so a fixed source steers them too.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <ctime>

#include "engine/base/ProcessState.h"

namespace engine {

namespace {

std::shared_ptr<ClockSource>& Current() {
    static std::shared_ptr<ClockSource> source = std::make_shared<SystemClockSource>();
    return source;
}

const ProcessStateReset kReset{"Clock", [] { Clock::UseSystem(); }};

}  // namespace

DateTime SystemClockSource::LocalNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    DateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return d;
}

int64_t SystemClockSource::UtcOffsetSeconds(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    // With -1 here, mktime decides whether daylight saving applies. For 1970-01-01 08:00 at UTC+8
    // it returns 0, while the same fields read as UTC give 28800; the difference is the offset.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return 0;
    return local.SecondsSinceEpochAsUtc() - static_cast<int64_t>(t);
}

DateTime Clock::LocalNow() { return Current()->LocalNow(); }

int64_t Clock::ToUnixSeconds(const DateTime& local) {
    return local.SecondsSinceEpochAsUtc() - Current()->UtcOffsetSeconds(local);
}

int64_t Clock::UnixSeconds() { return ToUnixSeconds(LocalNow()); }

DateTime Clock::FromUnixSeconds(int64_t seconds) {
    // The offset depends on the local time itself; one correction step is exact outside the
    // hour a daylight-saving change skips or repeats.
    DateTime guess = DateTime::FromSecondsSinceEpochAsUtc(seconds);
    // For 0 seconds at UTC+8 the guess is 00:00 and this becomes 08:00, whose own offset then
    // gives the result.
    DateTime local = guess.AddSeconds(Current()->UtcOffsetSeconds(guess));
    return DateTime::FromSecondsSinceEpochAsUtc(seconds + Current()->UtcOffsetSeconds(local));
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    // Ignoring null keeps the pointer usable for the calls that dereference it.
    if (source) Current() = std::move(source);
}

ClockSource& Clock::Source() { return *Current(); }

void Clock::UseSystem() { Current() = std::make_shared<SystemClockSource>(); }

}  // namespace engine
