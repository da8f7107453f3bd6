#pragma once
// The gates an ad-limit policy can refuse a placement by. A policy notes the one that decided
// a refusal (AdLimit::lastRefusal), so tools and logs can say why an advertisement was not
// shown; the game itself only reads the yes or no.

#include <string_view>

namespace ZEM::AdFrame {

enum class AdGate {
    MasterSwitch,  ///< BlackWhiteOpen is off
    NoTreasure,    ///< HasTreasure is off
    LimitDate,     ///< the limit date lies ahead
    TreasureDate,  ///< the treasure limit date lies ahead
    WorkingTime,   ///< a working hour of a working day, with working-time blocking on
    City,          ///< the caller is in a listed city, or the location lookup has not answered
    RemoteSwitch,  ///< the remote switch is too low, or has not been received
    Interval,      ///< too little game time since the last one shown
};

/// "master switch", "no treasure", "limit date", "treasure date", "working time", "city",
/// "remote switch", "interval".
std::string_view EnumName(AdGate gate);

}  // namespace ZEM::AdFrame
