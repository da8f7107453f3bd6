#pragma once
// The Mode 11 scoring sensor: a trigger volume the smashed zombie parts fly into. Each part
// tagged "M11_AddScore" scores 3 points the first time it enters, once per sensor: the sensor
// remembers the parts' names (a sensor made afresh starts with none). Only in Mode 11.

#include <string>
#include <vector>

#include "engine/core/Component.h"

class M11_ColliderZombie : public engine::Component {
public:
    /// The tag of the zombie parts that score.
    static constexpr const char* kPartTag = "M11_AddScore";
    /// Points one part adds.
    static constexpr float kPartScore = 3.0f;

    std::vector<std::string> TriggerName;  ///< names of the parts this sensor has scored

    /// Whether the part named `name` has scored here.
    bool HasScored(const std::string& name) const;

    void OnTriggerEnter(engine::Collider& other) override;
};
