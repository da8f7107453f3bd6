/*
 * Turns a source's settings, its mixer group and the active listener into voice levels, and hands
 * them to the voice registry under the ids it keeps: one main voice and a list of one-shots.
 * Starting a sound enters the source in a shared list of raw pointers; Stop, which disabling and
 * destruction both run, takes it out again. Setters that affect loudness, pan or pitch push fresh
 * levels through ApplyGains, as does RefreshAllGains for each listed source and the late update
 * for spatial ones.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

AudioSource::State AudioSource::state;

namespace {

using detail::VoiceRegistry;

const ClassStateReset kReset{"engine::AudioSource", AudioSource::state};

constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 4.0f;

double Now() { return Engine::Current().UnscaledTimeExact(); }

// The object may be destroyed during the wait, so the reference is tested afterwards. It is passed
// by value so that the suspended coroutine holds its own copy.
Routine RemoveAfter(Ref<SceneObject> object, float seconds) {
    co_await WaitRealSeconds{seconds};
    if (object) Destroy(*object);
}

}  // namespace

// Voice ids, one-shots and the registered flag keep their defaults: with a copied id, two sources
// would stop and change each other's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      loop_(o.loop_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_),
      output_(o.output_),
      pitch_(o.pitch_),
      spatialBlend_(o.spatialBlend_),
      rolloff_(o.rolloff_) {}

// The shared list holds raw pointers, so this source must leave it before its memory goes.
AudioSource::~AudioSource() {
    Stop();
    Unregister();
}

// The flag keeps one entry per source, however often it plays.
void AudioSource::Register() {
    if (registered_) return;
    state.playing.push_back(this);
    registered_ = true;
}

void AudioSource::Unregister() {
    if (!registered_) return;
    std::erase(state.playing, this);
    registered_ = false;
}

void AudioSource::SetVolume(float v) {
    volume_ = v == v ? Mathf::Clamp01(v) : 0.0f;
    ApplyGains();
}

void AudioSource::SetLoop(bool v) {
    loop_ = v;
    if (main_) VoiceRegistry::SetLoop(main_, v, Now());
}

void AudioSource::SetMute(bool v) {
    mute_ = v;
    ApplyGains();
}

void AudioSource::SetOutputGroup(AudioMixerGroup* g) {
    output_ = g;
    ApplyGains();
}

void AudioSource::SetPitch(float pitch) {
    // Comparisons with NaN are false, so clamp alone would let it through.
    pitch_ = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    ApplyGains();
}

void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = blend == blend ? Mathf::Clamp01(blend) : 0.0f;
    ApplyGains();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    rolloff_.mode = mode;
    ApplyGains();
}

void AudioSource::SetMinDistance(float metres) {
    rolloff_.minDistance = std::isfinite(metres) ? std::max(metres, 0.01f) : 1.0f;
    // A minimum raised past the maximum takes the maximum along: from 1 and 500, a minimum of 600
    // sets both to 600.
    rolloff_.maxDistance = std::max(rolloff_.maxDistance, rolloff_.minDistance);
    ApplyGains();
}

void AudioSource::SetMaxDistance(float metres) {
    rolloff_.maxDistance = std::isfinite(metres) ? std::max(metres, rolloff_.minDistance) : rolloff_.minDistance;
    ApplyGains();
}

AudioMixerGroup* AudioSource::DefaultOutputGroup() { return state.defaultOutput.Get(); }

void AudioSource::SetDefaultOutputGroup(AudioMixerGroup* group) {
    state.defaultOutput = group;
    RefreshAllGains();
}

float AudioSource::EffectiveGain() const {
    if (mute_) return 0.0f;
    float g = volume_ * AudioListener::Volume();
    // The source's own group replaces the default one; the two are not multiplied together.
    AudioMixerGroup* group = output_ ? output_.Get() : state.defaultOutput.Get();
    if (group) g *= group->Gain();
    if (spatialBlend_ > 0.0f && IsCreated())
        if (const AudioListener* ears = AudioListener::Active()) {
            const float distance = Vector3::Distance(GetTransform().Position(), ears->GetTransform().Position());
            // A blend of 0.5 with a roll-off gain of 0.2 gives a factor of 0.6, halfway between
            // the plain and the distant level.
            g *= Mathf::Lerp(1.0f, rolloff_.Gain(distance), spatialBlend_);
        }
    return g;
}

float AudioSource::EffectivePan() const {
    if (!(spatialBlend_ > 0.0f) || !IsCreated()) return 0.0f;
    const AudioListener* ears = AudioListener::Active();
    if (!ears) return 0.0f;
    const Transform& at = ears->GetTransform();
    return spatialBlend_ * StereoPan(at.Position(), at.Rotation(), GetTransform().Position());
}

detail::VoiceLevels AudioSource::Levels(float scale) const {
    return detail::VoiceLevels{EffectiveGain() * scale, EffectivePan(), pitch_};
}

void AudioSource::ApplyGains() {
    // A source without voices returns before it needs the engine clock or the listener.
    if (!main_ && shots_.empty()) return;
    const double now = Now();
    // Computed once at scale 1, since one-shots differ from the main voice only in gain; pan and
    // pitch are shared.
    const detail::VoiceLevels levels = Levels(1.0f);
    if (main_) VoiceRegistry::Set(main_, levels, now);
    for (const Shot& s : shots_) {
        detail::VoiceLevels scaled = levels;
        scaled.gain *= s.scale;
        VoiceRegistry::Set(s.voice, scaled, now);
    }
}

void AudioSource::RefreshAllGains() {
    // ApplyGains does not itself register or unregister sources; doing so would invalidate this
    // loop's iterators.
    for (AudioSource* s : state.playing) s->ApplyGains();
}

void AudioSource::OnLateUpdate() {
    // Movement changes the levels of spatial sources only, so plain ones skip the work each frame.
    if (spatialBlend_ > 0.0f && registered_) ApplyGains();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play", Owner().Name());
        return;
    }
    AudioClip* clip = clip_.Get();
    if (!clip) return;
    // The old voice is stopped while its id is still known; the next line overwrites it.
    VoiceRegistry::Stop(main_);
    main_ = VoiceRegistry::Start(*clip, loop_, Levels(1.0f), Now());
    Register();
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play", Owner().Name());
        return;
    }
    const double now = Now();
    // One-shots that ended stay listed until the next PlayOneShot or Stop, so pruning here keeps
    // the list from growing with each call.
    std::erase_if(shots_, [&](const Shot& s) { return !VoiceRegistry::Playing(s.voice, now); });
    Shot shot;
    // The scale has no upper limit: 2 doubles the gain. Negative values and NaN become 0.
    shot.scale = volumeScale == volumeScale ? std::max(0.0f, volumeScale) : 0.0f;
    shot.voice = VoiceRegistry::Start(clip, false, Levels(shot.scale), now);
    // An id of 0 stands for no voice, so there is nothing to keep.
    if (shot.voice) shots_.push_back(shot);
    Register();
}

void AudioSource::Stop() {
    VoiceRegistry::Stop(main_);
    main_ = 0;
    for (const Shot& s : shots_) VoiceRegistry::Stop(s.voice);
    shots_.clear();
    Unregister();
}

bool AudioSource::IsPlaying() const { return main_ && VoiceRegistry::Playing(main_, Now()); }

float AudioSource::PlaybackTime() const {
    return main_ ? static_cast<float>(VoiceRegistry::Position(main_, Now())) : 0.0f;
}

int AudioSource::VoiceCount() const {
    const double now = Now();
    int n = IsPlaying() ? 1 : 0;
    for (const Shot& s : shots_) n += VoiceRegistry::Playing(s.voice, now) ? 1 : 0;
    return n;
}

float AudioSource::AppliedGain() const {
    detail::VoiceLevels levels;
    // -1 lies outside the range of gains, so a muted voice at 0 can be told from one that is not
    // mixed.
    if (!IsPlaying() || !VoiceRegistry::Mixed(main_) || !VoiceRegistry::Levels(main_, levels)) return -1.0f;
    return levels.gain;
}

void AudioSource::PlayClipAtPoint(AudioClip& clip, Vector3 position, float volume) {
    SceneObject& o = SceneObject::Create("One shot audio");
    o.GetTransform().SetPosition(position);
    auto& source = o.AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.SetVolume(volume);
    source.SetSpatialBlend(1.0f);
    // Play computes the starting levels, so position, volume and blend must be set by now.
    source.Play();
    // The new source keeps its default pitch of 1, so the clip's length is also the time to wait.
    source.StartRoutine(RemoveAfter(Ref<SceneObject>(&o), clip.Length()));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
