#pragma once
// What the stage asks of the rules of Modes 10 and 11: the Mode 10 level (M10_Manager's
// Level), the Mode 11 level, car index, fail and win flags (M11_Manager's setters) and the
// Mode 11 car-selected event. The stage spine reaches them only through this interface, so
// it builds and runs before and without the mode rules: the mode rules install their own
// hooks at start-up, and until then DefaultModeHooks keeps the values the way the mode
// managers' setters do (levels clamped to their modes and stored under "CurrentModeLevel").
//
// Callers: ModeSelectedManager::Play (Mode 11 level and car index), the stage's DataLoader
// (Mode 10 level), RaceManager::SpawnPlayer (Mode 10 level, Mode 11 car index), RaceUI's
// restart (Mode 11 flags and car index) and its start (the car-selected event). Main thread.

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ModeHooks {
public:
    virtual ~ModeHooks() = default;

    /// M10_Manager::Level get.
    virtual int Mode10Level() = 0;
    /// M10_Manager::Level set: clamped to the Mode 10 levels, stored under "CurrentModeLevel".
    virtual void SetMode10Level(int level) = 0;
    /// M11_Manager::Level set: clamped to the Mode 11 levels, stored under "CurrentModeLevel".
    virtual void SetMode11Level(int level) = 0;
    /// M11_Manager::CurrentCarIndex get.
    virtual int Mode11CarIndex() = 0;
    /// M11_Manager::CurrentCarIndex set (in a stage the Mode 11 rules spawn that roster car).
    virtual void SetMode11CarIndex(int index) = 0;
    /// M11_Manager::HasFail set.
    virtual void SetMode11Fail(bool failed) = 0;
    /// M11_Manager::HasWin set.
    virtual void SetMode11Win(bool won) = 0;
    /// Subscribes `handler` to M11_Manager::CarSelected for as long as `owner` lives.
    virtual void OnMode11CarSelected(const engine::Object& owner, std::function<void(engine::Transform&)> handler) = 0;

    /// The installed hooks (DefaultModeHooks until the mode rules install theirs).
    static ModeHooks& Current();
    /// Installs the hooks every stage call goes to from now on; nullptr returns to the
    /// default. Program wiring: kept across process-state resets.
    static void Install(std::shared_ptr<ModeHooks> hooks);
};

/// The stage's own keeping of the mode values while no mode rules are installed: levels are
/// clamped (Mode 10: 0 … 4, Mode 11: 0 … 3) and stored under "CurrentModeLevel", the car
/// index and flags are kept in memory, and the car-selected event is raised by nobody.
class DefaultModeHooks final : public ModeHooks {
public:
    static constexpr int kMode10Levels = 5;
    static constexpr int kMode11Levels = 4;

    struct State {
        int mode10Level = 0;
        int mode11Level = 0;
        int mode11CarIndex = 0;
        bool mode11Fail = false;
        bool mode11Win = false;
        engine::Event<engine::Transform&> carSelected;
    };
    static State state;

    int Mode10Level() override { return state.mode10Level; }
    void SetMode10Level(int level) override;
    void SetMode11Level(int level) override;
    int Mode11CarIndex() override { return state.mode11CarIndex; }
    void SetMode11CarIndex(int index) override { state.mode11CarIndex = index; }
    void SetMode11Fail(bool failed) override { state.mode11Fail = failed; }
    void SetMode11Win(bool won) override { state.mode11Win = won; }
    void OnMode11CarSelected(const engine::Object& owner, std::function<void(engine::Transform&)> handler) override {
        state.carSelected.Add(owner, std::move(handler));
    }
};
