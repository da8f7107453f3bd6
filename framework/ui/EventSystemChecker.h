#pragma once
// Makes sure UI input works in a scene: when created it adds an "EventSystem" object with the
// event dispatcher and its standard input module unless the loaded scenes have a dispatcher.

#include "engine/core/Component.h"

namespace ZEM {

class EventSystemChecker : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace ZEM
