#pragma once
// The stamina ("体力") panel of the menu. Stamina is a counter in the settings store ("power")
// that starts at DefaultPower, regains one point when the due time "nextPowerUp" (Unix seconds,
// decimal text) has passed, up to powerMax, and grows by addNum for each rewarded video, above
// the ceiling; the next regular point brings it back to the ceiling. The panel shows it, checks
// the due time once a second (a delayed call on the game clock, so the check waits while game
// time is stopped), and offers the video in its pop-up. Time away from the panel yields one
// point at most: the next due time is then five minutes from now.
//
// What the store holds is checked on every read, since a damaged or edited file may hold
// anything: see StoredPower and StoredNextPowerUp. Every change is saved at once, so a video
// watched just before the app is killed is not lost. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace ZEM {

class PowerPanel : public engine::Component {
public:
    /// Seconds from one regained point to the next.
    static constexpr int64_t kPowerUpSeconds = 300;
    /// The most stamina the store may hold: play stays far below it (videos add addNum and
    /// every regular point lowers what lies above powerMax to powerMax), so a larger value
    /// comes from a damaged or edited store. Video rewards stop at it.
    static constexpr int kPowerLimit = 999;
    static constexpr int kDefaultPowerMax = 50;
    /// The due-time key.
    static constexpr const char* kNextPowerUpKey = "nextPowerUp";

    int64_t nextPowerUp = 0;                    ///< due time of the next point, Unix seconds
    engine::Ref<engine::SceneObject> powerTag;  ///< child "PowerTag": the read-out
    engine::Ref<engine::SceneObject> powerAdd;  ///< child "PowerAdd": the video offer pop-up
    engine::Ref<engine::Label> power;           ///< "PowerTag/power": shows the stamina
    int DefaultPower = 20;                      ///< stamina of a new player
    int addNum = 10;                            ///< stamina per rewarded video
    int powerMax = kDefaultPowerMax;            ///< ceiling of the regular points

    struct State {
        std::string Player_Power = "power";  ///< the stamina key
    };
    static State state;  ///< defined in the source file
    static inline std::string& Player_Power = state.Player_Power;

    /// Takes one point: false, with the toast "体力不足", when there is none (the stored value
    /// is then left as it is); otherwise stores one less and answers true.
    static bool usePower();

    /// The once-a-second check: shows the stamina, schedules the next check, and regains a
    /// point when the due time has passed.
    void ComputePower();

    /// Start-up: finds the children, wires the buttons, creates or checks the stored values,
    /// regains a due point and starts the checks.
    void OnStart() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("ComputePower", &PowerPanel::ComputePower);
    }

    /// The stored stamina, 0 when absent. A value below 0 reads 0 and one above kPowerLimit
    /// reads `ceiling` (both with a warning); the store is not changed.
    static int StoredPower(int ceiling = kDefaultPowerMax);
    /// The stored due time, nothing when absent. A value that is not a due time this game
    /// writes (not a decimal number, negative, or more than kPowerUpSeconds after `now`, as a
    /// clock turned back leaves it) reads nothing, with a warning.
    static std::optional<int64_t> StoredNextPowerUp(int64_t now);

private:
    /// DefaultPower when the stamina is absent; a stored value out of range is put back
    /// within it (StoredPower).
    void RepairPower();
    /// One regular point: min(stamina + 1, powerMax), stored.
    void Tick();
    /// nextPowerUp = now + kPowerUpSeconds, stored as decimal text.
    void SetNextPowerUp(int64_t now);
    void ShowPower();
    void Open();
    void Decline();
    void Offer();
    /// The video paid out: `add` more stamina (no ceiling below kPowerLimit) and two toasts;
    /// `ceiling` is the panel's powerMax, for reading a stored value above kPowerLimit.
    static void Rewarded(int add, int ceiling);
    static void StorePower(int value);
};

}  // namespace ZEM
