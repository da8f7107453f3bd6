#pragma once
// The rules of Mode 10 as class-level state: the points of the running stage (`score`, 100 at
// the start, 10 off per obstacle touch), whether the stage has failed (`HasFail`) and the
// Mode 10 level. Falling below 80 points fails the stage once: the prompt "游戏结束" without
// buttons, and once it has faded the stage restarts through the stage UI (gold summary, then
// the reload) with the points back at 100. The level is also stored under "CurrentModeLevel",
// so the stage after a restart, or after a new launch, plays it.
//
// Class-level state lives for the process; the target zone of each stage resets the points
// and the fail flag when it first updates. Main thread.

class M10_Manager {
public:
    M10_Manager() = delete;

    struct State {
        int score = 100;       ///< points of the running stage, through Score
        bool HasFail = false;  ///< the stage has failed: no second failure, no win
        int MaxLevel = 5;      ///< number of Mode 10 levels
        int level = 0;         ///< zero-based Mode 10 level, through Level
    };
    static State state;
    static inline int& score = state.score;
    static inline bool& HasFail = state.HasFail;
    static inline int& MaxLevel = state.MaxLevel;
    static inline int& level = state.level;

    /// Points a stage starts with.
    static constexpr int kStartScore = 100;
    /// A score below this fails the stage.
    static constexpr int kPassScore = 80;

    static int Score() { return score; }
    /// Sets the points and refreshes the score label; below 80 the stage fails (once).
    static void SetScore(int value);
    static int Level() { return level; }
    /// Clamps to 0 … MaxLevel − 1, stores the result under "CurrentModeLevel", keeps it.
    static void SetLevel(int value);

    /// Gold a win of `level` pays: level × 500 + 500.
    static int RewardFor(int level) { return level * 500 + 500; }

private:
    /// The failure prompt; when it has faded, the stage restarts.
    static void ShowFailure();
};
