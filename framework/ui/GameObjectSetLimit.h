#pragma once
// Per-platform visibility of its own object: with `isActive` true the object shows only on
// the listed platforms, with `isActive` false it is hidden only on them. The platform is the
// ad manager's (the build's), read when the component is created.

#include <vector>

#include "engine/core/Component.h"
#include "framework/ads/AdTypes.h"

namespace ZEM {

class GameObjectSetLimit : public engine::Component {
public:
    bool isActive = false;
    std::vector<AdFrame::Platform> platforms;

    void OnCreate() override;
};

}  // namespace ZEM
