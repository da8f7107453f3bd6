#pragma once
// The stage's way to the rules of Modes 10 and 11 (the stage spine's ModeHooks), answered by
// M10_Manager and M11_Manager: the Mode 10 level, the Mode 11 level, car index and flags
// through their setters (so a car index set in a stage spawns that roster car, and a flag set
// to true shows its dialog), and CarSelected.

#include "game/stage/ModeHooks.h"

class ModeRulesHooks final : public ModeHooks {
public:
    int Mode10Level() override;
    void SetMode10Level(int level) override;
    void SetMode11Level(int level) override;
    int Mode11CarIndex() override;
    void SetMode11CarIndex(int index) override;
    void SetMode11Fail(bool failed) override;
    void SetMode11Win(bool won) override;
    void OnMode11CarSelected(const engine::Object& owner, std::function<void(engine::Transform&)> handler) override;
};
