/*
 * Turns a gate into the fixed words that logs and tools show; the views point at string literals,
 * so they stay valid for the whole run.
 */
#include "framework/adlimit/AdGate.h"

namespace ZEM::AdFrame {

std::string_view EnumName(AdGate gate) {
    switch (gate) {
        case AdGate::MasterSwitch:
            return "master switch";
        case AdGate::NoTreasure:
            return "no treasure";
        case AdGate::LimitDate:
            return "limit date";
        case AdGate::TreasureDate:
            return "treasure date";
        case AdGate::WorkingTime:
            return "working time";
        case AdGate::City:
            return "city";
        case AdGate::RemoteSwitch:
            return "remote switch";
        case AdGate::Interval:
            return "interval";
    }
    // Reached only by a number cast to AdGate that matches no gate.
    return {};
}

}  // namespace ZEM::AdFrame
