#pragma once
// Internal: every voice playing in the process, on the main thread. It knows each voice's clip,
// loudness, pan and pitch, tracks where it is in its clip on the real clock (so playback
// bookkeeping is the same with or without a device), holds the cap on simultaneous voices,
// and hands what is audible to the device's mixer.
//
// The cap: when a voice would start while as many play as allowed, the quietest of them all
// (the new one included; among equals the oldest) is dropped, so a faint sound far away
// yields to a near one.

#include <cstdint>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace engine {
class AudioClip;
}

namespace engine::detail {

/// What a source asks of one voice.
struct VoiceLevels {
    float gain = 1.0f;   ///< loudness before panning, 0..1
    float pan = 0.0f;    ///< -1 left .. 1 right
    float pitch = 1.0f;  ///< playback rate
};

class VoiceRegistry {
public:
    using Id = uint64_t;  ///< 0 is no voice
    static constexpr int kDefaultMaxVoices = 32;

    /// Starts `clip`; 0 when the cap drops the new voice itself.
    static Id Start(const AudioClip& clip, bool loop, const VoiceLevels& levels, double now);
    static void Set(Id id, const VoiceLevels& levels, double now);
    static void SetLoop(Id id, bool loop, double now);
    static void Stop(Id id);
    /// Every voice of `clip` ends now (the clip is going away).
    static void StopClip(const AudioClip& clip);

    /// Started, not stopped or dropped, and (unless looping) not past its clip's end.
    static bool Playing(Id id, double now);
    /// Seconds into the clip, wrapped for a loop; 0 for a voice that is not playing.
    static double Position(Id id, double now);
    /// What the voice was last asked for; false for a voice stopped or dropped.
    static bool Levels(Id id, VoiceLevels& out);
    /// True while the device's mixer is sounding the voice.
    static bool Mixed(Id id);
    /// Voices playing now.
    static int Count(double now);

    /// 1..VoiceMixer::kMaxVoices; out of range values are clamped. Lowering it drops the
    /// quietest voices above the new cap at once.
    static void SetMaxVoices(int count, double now);
    static int MaxVoices();

    struct Entry {
        Id id = 0;
        const AudioClip* clip = nullptr;
        VoiceMixer::Id mixed;
        double length = 0.0;  ///< seconds of the clip at pitch 1
        bool loop = false;
        double offset = 0.0;  ///< seconds into the clip at `mark` (not wrapped)
        double mark = 0.0;    ///< real-clock time of the last pitch or loop change
        VoiceLevels levels;

        double Unwrapped(double now) const { return offset + (now - mark) * static_cast<double>(levels.pitch); }
        bool Ended(double now) const { return !loop && !(Unwrapped(now) < length); }
    };
    /// Class-level state, reset as a whole by the process-state registry.
    struct State {
        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        /// Silences what the mixer still plays for the entries (a reset forgets them).
        ~State();
        std::vector<Entry> entries;
        int maxVoices = kDefaultMaxVoices;
        Id nextId = 0;
    };
    static State state;

private:
    static Entry* Find(Id id);
    static void Prune(double now);
    static void Drop(size_t index);
    /// Index of the quietest entry (the oldest among equals); entries must not be empty.
    static size_t Quietest();
};

}  // namespace engine::detail
