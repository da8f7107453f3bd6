#pragma once
// The stunt pop-up window: shows the current stunt through its entry `stuntData`. Released
// entries are collected in `stuntDataQueue`; nothing takes them out again.

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class StuntData;

class StuntWnd final : public engine::Component {
public:
    float floatSpeed = 5.0f;  ///< kept for the scene; nothing reads it
    engine::Ref<StuntData> stuntData;
    std::deque<engine::Ref<StuntData>> stuntDataQueue;  ///< released entries, oldest first

    /// Shows a stunt's name and time in `stuntData`.
    void SetStunt(const std::string& _name, const std::string& _time);
    void ReleaseStuntFloatData(StuntData& _data);
};
