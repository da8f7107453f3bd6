#pragma once
// Process-wide audio settings: how many voices may sound at once. When a sound would start
// beyond the cap, the quietest voice of all (the new one included) is dropped, so a faint
// sound far away yields to a near one. The cap is class-level state: a process reset puts it
// back to 32.

namespace engine {

struct AudioSettings {
    /// 1..256, 32 by default.
    static int MaxVoices();
    /// Clamped to 1..256; lowering it drops the quietest voices above the new cap at once.
    static void SetMaxVoices(int count);
    /// Voices playing now, over every source (Play and one-shot voices alike).
    static int PlayingVoices();
};

}  // namespace engine
