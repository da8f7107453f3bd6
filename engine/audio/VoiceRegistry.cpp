/*
 * Tracks voices as a list of entries whose position follows from the clock time callers pass in,
 * and also starts those with decoded samples in the device mixer. An ended voice stays listed
 * until a call that prunes, so playback queries test for the end themselves. Entries are appended
 * and removal keeps their order, so the list runs from oldest to newest, which settles ties in
 * loudness. Without a device the bookkeeping goes on and the mixer calls are skipped.
 */
#include "engine/audio/VoiceRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSpatial.h"
#include "engine/base/ProcessState.h"

namespace engine::detail {

VoiceRegistry::State VoiceRegistry::state;

namespace {

// A reset runs the State destructor, which stops the mixer voices, then builds an empty state
// whose ids count from 1 again.
const ClassStateReset kReset{"engine::detail::VoiceRegistry", VoiceRegistry::state};

MixLevels ToMix(const VoiceLevels& levels) {
    const StereoGains sides = PanGains(levels.pan);
    return MixLevels{levels.gain * sides.left, levels.gain * sides.right, levels.pitch};
}

void StopMixed(const VoiceMixer::Id& mixed) {
    if (!mixed) return;
    if (VoiceMixer* mixer = AudioDevice::Mixer()) mixer->Stop(mixed);
}

}  // namespace

VoiceRegistry::State::~State() {
    for (const Entry& e : entries) StopMixed(e.mixed);
}

VoiceRegistry::Entry* VoiceRegistry::Find(Id id) {
    if (id == 0) return nullptr;
    for (Entry& e : state.entries)
        if (e.id == id) return &e;
    return nullptr;
}

void VoiceRegistry::Drop(size_t index) {
    StopMixed(state.entries[index].mixed);
    state.entries.erase(state.entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void VoiceRegistry::Prune(double now) {
    // Walking backwards means an erase shifts only entries that were already checked.
    for (size_t i = state.entries.size(); i-- > 0;)
        if (state.entries[i].Ended(now)) Drop(i);
}

size_t VoiceRegistry::Quietest() {
    size_t quietest = 0;
    for (size_t i = 1; i < state.entries.size(); ++i)
        if (state.entries[i].levels.gain < state.entries[quietest].levels.gain) quietest = i;
    return quietest;
}

VoiceRegistry::Id VoiceRegistry::Start(const AudioClip& clip, bool loop, const VoiceLevels& levels, double now) {
    Prune(now);
    if (static_cast<int>(state.entries.size()) >= state.maxVoices) {
        // SetMaxVoices keeps the cap at 1 or more, so a full list is not empty. With entries at
        // 0.5 and 0.3, a new 0.2 is refused, while a new 0.3 replaces the old one because the test
        // is strict.
        const size_t quietest = Quietest();
        if (levels.gain < state.entries[quietest].levels.gain) return 0;
        Drop(quietest);
    }
    Entry e;
    e.id = ++state.nextId;
    e.clip = &clip;
    e.length = clip.Length();
    e.loop = loop;
    e.mark = now;
    e.levels = levels;
    if (clip.IsDecoded() && AudioDevice::Ensure())
        if (VoiceMixer* mixer = AudioDevice::Mixer()) e.mixed = mixer->Start(clip.Samples(), ToMix(levels), loop);
    state.entries.push_back(e);
    return e.id;
}

void VoiceRegistry::Set(Id id, const VoiceLevels& levels, double now) {
    Entry* e = Find(id);
    if (!e || e->Ended(now)) return;
    // A new pitch must not rescale time already played. After 2 s at pitch 1, a change to pitch 2
    // stores offset 2, so one second later the position is 4, not 6.
    if (levels.pitch != e->levels.pitch) {
        e->offset = e->Unwrapped(now);
        e->mark = now;
    }
    e->levels = levels;
    if (!e->mixed) return;
    if (VoiceMixer* mixer = AudioDevice::Mixer()) mixer->Set(e->mixed, ToMix(levels));
}

// Wrapping matters when looping is turned off: 7 s into a 3 s clip becomes offset 1, where an
// unwrapped 7 would end the voice at once.
void VoiceRegistry::SetLoop(Id id, bool loop, double now) {
    Entry* e = Find(id);
    if (!e || e->Ended(now) || e->loop == loop) return;
    // Where the voice is in its clip stays the same; only whether it wraps changes.
    e->offset = e->length > 0.0 ? std::fmod(e->Unwrapped(now), e->length) : 0.0;
    e->mark = now;
    e->loop = loop;
    if (!e->mixed) return;
    if (VoiceMixer* mixer = AudioDevice::Mixer()) mixer->SetLoop(e->mixed, loop);
}

void VoiceRegistry::Stop(Id id) {
    for (size_t i = 0; i < state.entries.size(); ++i)
        if (state.entries[i].id == id) return Drop(i);
}

void VoiceRegistry::StopClip(const AudioClip& clip) {
    // These entries bypass Drop; their mixer voices are ended below through the sample pointer.
    std::erase_if(state.entries, [&](const Entry& e) { return e.clip == &clip; });
    if (!clip.IsDecoded()) return;
    if (VoiceMixer* mixer = AudioDevice::Mixer()) mixer->StopReading(clip.Samples().data);
}

bool VoiceRegistry::Playing(Id id, double now) {
    const Entry* e = Find(id);
    return e && !e->Ended(now);
}

double VoiceRegistry::Position(Id id, double now) {
    const Entry* e = Find(id);
    if (!e || e->Ended(now)) return 0.0;
    const double t = e->Unwrapped(now);
    return e->loop && e->length > 0.0 ? std::fmod(t, e->length) : t;
}

bool VoiceRegistry::Levels(Id id, VoiceLevels& out) {
    const Entry* e = Find(id);
    if (!e) return false;
    out = e->levels;
    return true;
}

bool VoiceRegistry::Mixed(Id id) {
    const Entry* e = Find(id);
    if (!e || !e->mixed) return false;
    VoiceMixer* mixer = AudioDevice::Mixer();
    return mixer && mixer->Playing(e->mixed);
}

int VoiceRegistry::Count(double now) {
    Prune(now);
    return static_cast<int>(state.entries.size());
}

void VoiceRegistry::SetMaxVoices(int count, double now) {
    state.maxVoices = std::clamp(count, 1, VoiceMixer::kMaxVoices);
    // Ended voices go first, so that they do not cost a live one its place.
    Prune(now);
    while (static_cast<int>(state.entries.size()) > state.maxVoices) Drop(Quietest());
}

int VoiceRegistry::MaxVoices() { return state.maxVoices; }

}  // namespace engine::detail
