#pragma once
// The rules of Mode 11 as class-level state: a roster of up to four cars smashes a zombie
// group. Each distinct zombie part that reaches the scoring sensor adds 3 to a percentage
// score; 80 % wins (level × 500 + 500 gold, the result advertisement and the dialog "游戏胜利",
// whose confirm restarts the stage). A car's first contact with the group starts its 8 s
// countdown, after which the next roster car comes (CurrentCarIndex); when the fourth car's
// countdown ends without a win the stage fails (the dialog "游戏失败", which closes itself and
// restarts the stage).
//
// The roster: car 0 is the vehicle the stage started with (the menu's choice), cars 1 to 3 are
// CarName[1 … 3] ("RED", "BIGBIS", "LR"). CarSelected is raised whenever a player vehicle
// becomes active (M11_CarSelectedThis), in every mode; subscribers tied to an object are
// dropped once it is destroyed, so a stage reload leaves no dead handler behind.
//
// Class-level state lives for the process: a restart (the reset-and-restart action, or the
// stage UI's restart) clears it, leaving a stage for the menu does not. Main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class M11_Manager {
public:
    M11_Manager() = delete;

    struct State {
        int maxScore = 100;  ///< declared cap of the score (the setter caps at 100)
        float score = 0.0f;  ///< percentage score, through Score
        std::vector<std::string> CarName{"SMOKE", "RED", "BIGBIS", "LR", "SpiderCar", "PoliceCar"};
        bool hasFail = false;     ///< through HasFail
        bool hasWin = false;      ///< through HasWin
        int MaxLevel = 4;         ///< number of Mode 11 levels
        int MaxCarIndex = 4;      ///< roster cars per stage
        int currentCarIndex = 0;  ///< the car in play, through CurrentCarIndex
        int level = 0;            ///< zero-based Mode 11 level, through Level
        engine::Event<engine::Transform&> CarSelected;  ///< a new player vehicle is active
    };
    static State state;
    static inline int& maxScore = state.maxScore;
    static inline float& score = state.score;
    static inline std::vector<std::string>& CarName = state.CarName;
    static inline bool& hasFail = state.hasFail;
    static inline bool& hasWin = state.hasWin;
    static inline int& MaxLevel = state.MaxLevel;
    static inline int& MaxCarIndex = state.MaxCarIndex;
    static inline int& currentCarIndex = state.currentCarIndex;
    static inline int& level = state.level;
    static inline engine::Event<engine::Transform&>& CarSelected = state.CarSelected;

    /// Score that wins the stage.
    static constexpr float kWinScore = 80.0f;
    /// Resource folder of the roster's vehicle templates.
    static constexpr const char* kVehicleFolder = "PlayerVehicles/";

    static float Score() { return score; }
    /// Sets the score (at most 100) and refreshes the label; 80 or more wins unless failed.
    static void SetScore(float value);
    static bool HasFail() { return hasFail; }
    /// Stores the flag; true shows the result advertisement and the failure dialog.
    static void SetHasFail(bool value);
    static bool HasWin() { return hasWin; }
    /// A change to true pays the level's gold, shows the result advertisement and the win dialog.
    static void SetHasWin(bool value);
    static int CurrentCarIndex() { return currentCarIndex; }
    /// Stores the index; in a stage, the roster car of that index is spawned (past the roster
    /// only "失败" is logged).
    static void SetCurrentCarIndex(int value);
    static int Level() { return level; }
    /// Clamps to 0 … MaxLevel − 1, stores the result under "CurrentModeLevel", keeps it.
    static void SetLevel(int value);

    /// Subscribes to CarSelected for as long as `owner` lives (or until removed).
    static engine::SubscriptionId AddCarSelected(const engine::Object& owner,
                                                 std::function<void(engine::Transform&)> handler);
    static void RemoveCarSelected(engine::SubscriptionId id);
    /// Raises CarSelected with `t` when it has subscribers.
    static void CallCarSelected(engine::Transform& t);

    /// Gold a win of `level` pays: level × 500 + 500.
    static int RewardFor(int level) { return level * 500 + 500; }

private:
    /// The dialogs' action: restart the stage, then clear the score, car index and flags.
    static void ResetAndRestart();
};
