#pragma once
// On every player vehicle template: when the vehicle first updates it announces itself as the
// player's vehicle (M11_Manager's CarSelected with its transform), in every mode.

#include "engine/core/Component.h"

class M11_CarSelectedThis : public engine::Component {
public:
    void OnStart() override;
};
