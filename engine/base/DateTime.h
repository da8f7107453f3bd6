#pragma once
// Calendar date and time of day, with no time zone of its own (a local time is just fields).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
    int year = 1970;
    int month = 1;  ///< 1..12
    int day = 1;    ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    /// 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;
    bool IsWeekend() const { return DayOfWeek() == 0 || DayOfWeek() == 6; }
    /// Whether the fields name a real calendar moment (no 31 February).
    bool IsValid() const;
    DateTime AddDays(int days) const;
    DateTime AddSeconds(int64_t seconds) const;
    /// Seconds since 1970-01-01 00:00:00 reading these fields as UTC.
    int64_t SecondsSinceEpochAsUtc() const;
    static DateTime FromSecondsSinceEpochAsUtc(int64_t seconds);
    /// Text with the patterns yyyy, MM, dd, HH, mm, ss, fff; other characters are copied.
    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;

    auto operator<=>(const DateTime& o) const = default;
};

}  // namespace engine
