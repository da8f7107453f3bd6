/*
 * Converts calendar fields to a count of days or seconds since 1970 and back, and builds weekdays
 * and date arithmetic on that count. Adding time goes from fields to seconds and rebuilds the
 * fields, so month ends and leap days need no special handling. No time zone enters, and
 * conversion does not check the fields first.
 */
#include "engine/base/DateTime.h"

#include <cstdio>

namespace engine {

namespace {

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080,
    // which comes to day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last day of an era, doe 146096, becomes
    // 145999 and so year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

int64_t DateTime::SecondsSinceEpochAsUtc() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromSecondsSinceEpochAsUtc(int64_t seconds) {
    DateTime t;
    // Rounding down keeps the rest within 0 to 86399: -1 second is day -1 with rest 86399, so
    // 1969-12-31 23:59:59.
    int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

int DateTime::DayOfWeek() const {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t w = (days + 4) % 7;  // 1970-01-01 was a Thursday
    // The remainder can be negative before the epoch: 1969-12-27 is day -5, giving -1, then 6 for
    // Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

bool DateTime::IsValid() const {
    if (month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999)
        return false;
    // The month was bounded above, so the index stays inside this table.
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    int max = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= max;
}

DateTime DateTime::AddSeconds(int64_t seconds) const {
    DateTime t = FromSecondsSinceEpochAsUtc(SecondsSinceEpochAsUtc() + seconds);
    // The trip through whole seconds loses the milliseconds, so they are copied back.
    t.millisecond = millisecond;
    return t;
}

DateTime DateTime::AddDays(int days) const { return AddSeconds(static_cast<int64_t>(days) * 86400); }

std::string DateTime::ToString(std::string_view p) const {
    std::string out;
    char buf[16];
    for (size_t i = 0; i < p.size();) {
        // Matching is case-sensitive: "MM" is the month and "mm" the minute, while a lone "M" is
        // copied as it stands.
        auto starts = [&](std::string_view token) { return p.substr(i, token.size()) == token; };
        if (starts("yyyy")) {
            std::snprintf(buf, sizeof buf, "%04d", year);
            out += buf;
            i += 4;
        } else if (starts("fff")) {
            std::snprintf(buf, sizeof buf, "%03d", millisecond);
            out += buf;
            i += 3;
        } else if (starts("MM") || starts("dd") || starts("HH") || starts("mm") || starts("ss")) {
            int v = starts("MM") ? month : starts("dd") ? day : starts("HH") ? hour : starts("mm") ? minute : second;
            std::snprintf(buf, sizeof buf, "%02d", v);
            out += buf;
            i += 2;
        } else {
            out += p[i++];
        }
    }
    return out;
}

}  // namespace engine
