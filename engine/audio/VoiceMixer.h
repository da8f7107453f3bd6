#pragma once
// Internal: the software mixer behind every sound. It holds a fixed set of voice slots, each
// reading 16-bit interleaved samples at its own playback rate (the samples' rate over the
// output's, times the pitch, with linear interpolation) and with its own left and right
// gains, and adds them all into an output buffer, saturating at the 16-bit range.
//
// Gain changes glide over one block (at most kBlockFrames frames) so that levels updated once
// per game frame do not click; a stopped voice fades out over one block the same way. A voice
// starts at its gains at once (the clip's own attack shapes its onset).
//
// Thread safety: the device's audio thread calls MixInto; the main thread starts, changes and
// stops voices. Every call takes the mixer's lock, held only for the duration of the call.

#include <cstdint>
#include <mutex>
#include <vector>

namespace engine::detail {

/// Samples a voice reads: `frames` frames of `channels` interleaved 16-bit values, recorded at
/// `rate` frames per second (the mixer converts to its output rate as it reads, so a loop's
/// seam stays seamless).
struct VoiceSamples {
    const int16_t* data = nullptr;
    int frames = 0;
    int channels = 0;
    int rate = 0;
};

/// What a voice plays at: gain per output side (0..1, and more for a boost) and playback rate.
struct MixLevels {
    float left = 1.0f;
    float right = 1.0f;
    float pitch = 1.0f;  ///< 1 = the samples' own rate; 2 = an octave up and twice as fast
};

class VoiceMixer {
public:
    static constexpr int kMaxVoices = 256;
    static constexpr int kBlockFrames = 256;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    /// A voice handle; stale once the voice ended and its slot went to another one.
    struct Id {
        int slot = -1;
        uint32_t generation = 0;
        explicit operator bool() const { return slot >= 0; }
    };

    /// Mixes into buffers of `outputChannels` interleaved channels (1 or more; sides go to
    /// channels 0 and 1, a mono output gets their mean) at `outputRate` frames per second.
    VoiceMixer(int outputChannels, int outputRate);

    int OutputChannels() const { return outputChannels_; }
    int OutputRate() const { return outputRate_; }

    /// Starts a voice; an empty id when the samples are empty or every slot is busy.
    Id Start(const VoiceSamples& samples, const MixLevels& levels, bool loop);
    /// New gains (reached over the next block) and pitch; ignored for a stale id.
    void Set(Id id, const MixLevels& levels);
    void SetLoop(Id id, bool loop);
    /// Fades the voice out over the next block, then frees its slot.
    void Stop(Id id);
    /// Ends at once every voice reading `data` (its samples are about to be freed).
    void StopReading(const int16_t* data);
    void StopAll();

    /// The voice still sounds (a stopped one fading out does not count).
    bool Playing(Id id) const;
    /// Gains and pitch the voice is heading for; false for a stale id.
    bool Levels(Id id, MixLevels& out) const;
    /// Voices sounding or fading out now.
    int BusySlots() const;
    /// Frames mixed since the mixer was made.
    uint64_t FramesMixed() const;

    /// Adds every voice into `out` (`frames` frames of OutputChannels() channels), advancing
    /// them; voices that reach their end without looping end.
    void MixInto(int16_t* out, int frames);

private:
    struct Voice {
        VoiceSamples samples;
        uint64_t position = 0;  ///< frames, 32.32 fixed point
        uint64_t step = 0;      ///< per output frame, 32.32 fixed point
        float pitch = 1.0f;
        float left = 0, right = 0;              ///< gains reached at the end of the last block
        float targetLeft = 0, targetRight = 0;  ///< gains asked for
        bool loop = false;
        bool active = false;
        bool stopping = false;
        uint32_t generation = 0;
    };

    Voice* Find(Id id);
    const Voice* Find(Id id) const;
    void Apply(Voice& v, const MixLevels& levels) const;
    /// Adds one voice into the stereo accumulator; false when it reached its end.
    static bool MixVoice(Voice& v, float* acc, int frames);
    void MixBlock(int16_t* out, int frames);

    mutable std::mutex mutex_;
    int outputChannels_;
    int outputRate_;
    std::vector<Voice> voices_;
    int highestSlot_ = -1;  ///< slots above it are all free
    uint64_t framesMixed_ = 0;
};

}  // namespace engine::detail
