/*
 * Mixes a fixed number of voice slots into an interleaved 16-bit buffer. Start claims a free slot
 * and returns its index with a generation; later calls resolve that pair through Find, which
 * rejects it once the slot has been reused. Set and Stop only write targets and flags: MixInto,
 * working block by block, glides the gains to those targets and frees slots that ended or were
 * stopped. One mutex guards the voices, and the private helpers take no lock themselves, so their
 * callers must hold it.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr double kOne = 4294967296.0;  // 1.0 in 32.32 fixed point
constexpr float kFraction = 1.0f / 4294967296.0f;

float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

// The slots are allocated once and the vector is not resized later, so mixing does not allocate.
VoiceMixer::VoiceMixer(int outputChannels, int outputRate)
    : outputChannels_(std::max(1, outputChannels)),
      outputRate_(std::max(1, outputRate)),
      voices_(static_cast<size_t>(kMaxVoices)) {}

VoiceMixer::Voice* VoiceMixer::Find(Id id) {
    if (id.slot < 0 || id.slot >= kMaxVoices) return nullptr;
    Voice& v = voices_[static_cast<size_t>(id.slot)];
    // A handle for slot 3, generation 7 stops matching when the slot restarts as generation 8.
    return v.active && v.generation == id.generation ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(Id id) const { return const_cast<VoiceMixer*>(this)->Find(id); }

void VoiceMixer::Apply(Voice& v, const MixLevels& levels) const {
    v.targetLeft = std::max(0.0f, Finite(levels.left, 0.0f));
    v.targetRight = std::max(0.0f, Finite(levels.right, 0.0f));
    v.pitch = std::clamp(Finite(levels.pitch, 1.0f), kMinPitch, kMaxPitch);
    const double rate = v.samples.rate > 0 ? static_cast<double>(v.samples.rate) / outputRate_ : 1.0;
    // Samples at 22050 on an output at 44100 with pitch 1 advance half a frame per output frame, a
    // step of 2147483648. An unknown rate counts as the output's own.
    v.step = static_cast<uint64_t>(static_cast<double>(v.pitch) * rate * kOne);
}

VoiceMixer::Id VoiceMixer::Start(const VoiceSamples& samples, const MixLevels& levels, bool loop) {
    if (!samples.data || samples.frames <= 0 || samples.channels <= 0) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    for (int slot = 0; slot < kMaxVoices; ++slot) {
        Voice& v = voices_[static_cast<size_t>(slot)];
        if (v.active) continue;
        // Read before the reset below clears it; continuing the count is what makes old handles to
        // this slot stale.
        const uint32_t generation = v.generation + 1;
        v = Voice{};
        v.generation = generation;
        v.samples = samples;
        v.loop = loop;
        v.active = true;
        Apply(v, levels);
        // Starting at the targets skips the glide, which would otherwise fade the onset in from 0.
        v.left = v.targetLeft;
        v.right = v.targetRight;
        // MixBlock looks no further than this slot, so a voice above it would not be heard.
        highestSlot_ = std::max(highestSlot_, slot);
        return Id{slot, generation};
    }
    return {};
}

void VoiceMixer::Set(Id id, const MixLevels& levels) {
    std::lock_guard<std::mutex> lock(mutex_);
    // New levels would replace the zero targets that a stopping voice is fading to.
    if (Voice* v = Find(id); v && !v->stopping) Apply(*v, levels);
}

void VoiceMixer::SetLoop(Id id, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void VoiceMixer::Stop(Id id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = Find(id)) {
        // The voice stays active so that the next block can play its fade; MixBlock then frees the
        // slot.
        v->stopping = true;
        v->targetLeft = 0.0f;
        v->targetRight = 0.0f;
    }
}

// The lock waits for a mix in progress, so once this returns no voice here reads the data. There
// is no fade, as that would need the samples again.
void VoiceMixer::StopReading(const int16_t* data) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_)
        if (v.active && v.samples.data == data) v.active = false;
}

void VoiceMixer::StopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& v : voices_) v.active = false;
    highestSlot_ = -1;
}

bool VoiceMixer::Playing(Id id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    return v && !v->stopping;
}

bool VoiceMixer::Levels(Id id, MixLevels& out) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return false;
    // These are the targets, which the audible gains may still be gliding towards.
    out.left = v->targetLeft;
    out.right = v->targetRight;
    out.pitch = v->pitch;
    return true;
}

int VoiceMixer::BusySlots() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

uint64_t VoiceMixer::FramesMixed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return framesMixed_;
}

bool VoiceMixer::MixVoice(Voice& v, float* acc, int frames) {
    const int16_t* data = v.samples.data;
    const int channels = v.samples.channels;
    // Mono samples feed both sides from channel 0; channels past the second are not read.
    const int second = channels > 1 ? 1 : 0;
    const auto length = static_cast<uint32_t>(v.samples.frames);
    const uint64_t end = static_cast<uint64_t>(length) << 32;
    // Spread over this block's frames, so the last frame lands on the target: from 0 to 1 in 256
    // frames, each adds 1/256.
    const float stepLeft = (v.targetLeft - v.left) / static_cast<float>(frames);
    const float stepRight = (v.targetRight - v.right) / static_cast<float>(frames);
    float left = v.left;
    float right = v.right;
    uint64_t position = v.position;
    for (int i = 0; i < frames; ++i) {
        const auto index = static_cast<uint32_t>(position >> 32);
        uint32_t next = index + 1;
        // The last frame of a loop blends into frame 0, which hides the seam; without a loop it
        // holds its own value instead of reading past the end.
        if (next >= length) next = v.loop ? 0 : index;
        // The cast keeps the low 32 bits, the fraction: position 2.25 reads frames 2 and 3 with t
        // = 0.25.
        const float t = static_cast<float>(static_cast<uint32_t>(position)) * kFraction;
        const int16_t* a = data + static_cast<size_t>(index) * static_cast<size_t>(channels);
        const int16_t* b = data + static_cast<size_t>(next) * static_cast<size_t>(channels);
        const float sampleLeft = static_cast<float>(a[0]) + static_cast<float>(b[0] - a[0]) * t;
        const float sampleRight = static_cast<float>(a[second]) + static_cast<float>(b[second] - a[second]) * t;
        left += stepLeft;
        right += stepRight;
        acc[2 * i] += sampleLeft * left;
        acc[2 * i + 1] += sampleRight * right;
        position += v.step;
        if (position >= end) {
            if (!v.loop) return false;
            // The remainder keeps the overshoot, so the loop stays in time: with 100 frames, 100.5
            // wraps to 0.5. It also covers a step longer than the whole loop.
            position %= end;
        }
    }
    v.position = position;
    // Storing the targets themselves drops the rounding error of the summed steps.
    v.left = v.targetLeft;
    v.right = v.targetRight;
    return true;
}

void VoiceMixer::MixBlock(int16_t* out, int frames) {
    // Holds one block in stereo, so frames must not exceed kBlockFrames. Floats let the sum pass
    // the 16-bit range until the final clamp.
    float acc[2 * kBlockFrames] = {};
    int highest = -1;
    for (int slot = 0; slot <= highestSlot_; ++slot) {
        Voice& v = voices_[static_cast<size_t>(slot)];
        if (!v.active) continue;
        // MixVoice has to run before the stopping test, because a stopped voice still needs this
        // block for its fade.
        if (!MixVoice(v, acc, frames) || v.stopping) {
            v.active = false;
            continue;
        }
        highest = slot;
    }
    // Taken from the voices that remain, so the scan gets shorter when the top slots become free.
    highestSlot_ = highest;
    auto put = [](int16_t& sample, float add) {
        const float mixed = static_cast<float>(sample) + add;
        // Clamping before the cast makes loud sums saturate: 40000 becomes 32767 instead of
        // wrapping to a negative value.
        sample = static_cast<int16_t>(std::lrint(std::clamp(mixed, -32768.0f, 32767.0f)));
    };
    const int channels = outputChannels_;
    for (int i = 0; i < frames; ++i) {
        int16_t* frame = out + static_cast<size_t>(i) * static_cast<size_t>(channels);
        if (channels == 1) {
            put(frame[0], 0.5f * (acc[2 * i] + acc[2 * i + 1]));
        } else {
            // Channels past the second keep what the buffer already held.
            put(frame[0], acc[2 * i]);
            put(frame[1], acc[2 * i + 1]);
        }
    }
}

void VoiceMixer::MixInto(int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (int done = 0; done < frames;) {
        // A request for 600 frames is mixed as 256, 256 and 88.
        const int n = std::min(kBlockFrames, frames - done);
        MixBlock(out + static_cast<size_t>(done) * static_cast<size_t>(outputChannels_), n);
        done += n;
    }
    // A negative count mixes nothing, and without the max it would turn into a huge unsigned
    // number.
    framesMixed_ += static_cast<uint64_t>(std::max(frames, 0));
}

}  // namespace engine::detail
