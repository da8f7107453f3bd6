#pragma once
// Marks a scene object as belonging to one mode: when it first updates, its object stays
// active only if `showMode` is the running stage's mode (RaceManager::CurrentMode). Evaluated
// once per scene load; a later change of the mode does not show or hide it again.

#include "engine/core/Component.h"
#include "game/stage/GameContentModeEnum.h"

class ModeUI : public engine::Component {
public:
    GameContentModeEnum showMode = GameContentModeEnum::Default;

    void OnStart() override;
};
