#pragma once
// The Mode 11 level selector: one zombie group per level; when it first updates only the
// group of the Mode 11 level stays active.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class M11_ZombieManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> zombieList;  ///< the groups, by level

    void OnStart() override;
};
