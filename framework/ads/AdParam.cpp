/*
 * Converts the stored date fields to and from the engine's date-time, and picks the parameter set
 * in use.
 */
#include "framework/ads/AdParam.h"

namespace ZEM::AdFrame {

SerializableDateTime::SerializableDateTime(const engine::DateTime& t)
    : year(t.year), month(t.month), day(t.day), hour(t.hour), minute(t.minute), second(t.second) {}

// The hour needs its explicit 0, since the member's default is 7.
SerializableDateTime::SerializableDateTime(int y, int mo, int d) : year(y), month(mo), day(d), hour(0) {}

SerializableDateTime::SerializableDateTime(int y, int mo, int d, int h, int mi, int s)
    : year(y), month(mo), day(d), hour(h), minute(mi), second(s) {}

engine::DateTime SerializableDateTime::ToDateTime() const {
    engine::DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

AdParam* AdParamScriptObject::GetAdParam() {
    if (adParams.empty() || currentParamIndex < 0 || currentParamIndex >= static_cast<int>(adParams.size()))
        return nullptr;
    // Points into the vector, so the pointer must not be kept across a change to the size of
    // adParams.
    return &adParams[static_cast<size_t>(currentParamIndex)];
}

}  // namespace ZEM::AdFrame
