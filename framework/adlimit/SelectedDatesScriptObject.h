#pragma once
// The special-date asset "特殊屏蔽SO": calendar dates that each carry a number, which the
// ad-limit policy can query for today. Stored as JSON (framework/ads/README.md).

#include <string>
#include <vector>

#include "framework/ads/AdParam.h"

namespace ZEM::AdFrame {

/// One special date.
struct DateInfo {
    SerializableDateTime date;  ///< the day; its time of day is ignored when matching
    std::string dateTime;       ///< the day as "yyyy-MM-dd"
    int type = 0;               ///< the number the date carries; 0 means none

    /// Sets dateTime to `d` formatted "yyyy-MM-dd" (four-digit year, two-digit month and day).
    void SetDateFromString(const SerializableDateTime& d);
    const std::string& GetDateString() const { return dateTime; }

    template <class V>
    void Fields(V& v) {
        v("date", date);
        v("dateTime", dateTime);
        v("type", type);
    }
};

struct SelectedDatesScriptObject {
    std::vector<DateInfo> selectedDates;

    /// Appends a date with its text form and number.
    void AddDate(const SerializableDateTime& date, int type);
    std::vector<DateInfo>& GetSelectedDates() { return selectedDates; }

    template <class V>
    void Fields(V& v) {
        v("selectedDates", selectedDates);
    }
};

}  // namespace ZEM::AdFrame
