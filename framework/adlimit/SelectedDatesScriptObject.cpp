/*
 * Builds date entries whose text form is derived from the date when they are added; adding the
 * same day twice gives two entries.
 */
#include "framework/adlimit/SelectedDatesScriptObject.h"

namespace ZEM::AdFrame {

void DateInfo::SetDateFromString(const SerializableDateTime& d) { dateTime = d.ToDateTime().ToString("yyyy-MM-dd"); }

void SelectedDatesScriptObject::AddDate(const SerializableDateTime& date, int type) {
    DateInfo info;
    info.date = date;
    info.SetDateFromString(date);
    info.type = type;
    selectedDates.push_back(std::move(info));
}

}  // namespace ZEM::AdFrame
