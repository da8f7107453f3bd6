#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

using detail::AudioDevice;

struct AudioState {
    std::vector<AudioSource*> playing;
    float listenerVolume = 1.0f;
};

AudioState& A() {
    static AudioState s;
    return s;
}

const ProcessStateReset kReset{"Audio", [] { A().listenerVolume = 1.0f; }};

double Now() { return Engine::Current().UnscaledTimeExact(); }

Routine RemoveAfter(Ref<SceneObject> object, float seconds) {
    co_await WaitRealSeconds{seconds};
    if (object) Destroy(*object);
}

}  // namespace

float AudioListener::Volume() { return A().listenerVolume; }

void AudioListener::SetVolume(float volume) {
    A().listenerVolume = volume == volume ? Mathf::Clamp01(volume) : 0.0f;
    AudioSource::RefreshAllGains();
}

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip_(o.clip_),
      volume_(o.volume_),
      loop_(o.loop_),
      mute_(o.mute_),
      playOnAwake_(o.playOnAwake_),
      output_(o.output_) {}

AudioSource::~AudioSource() {
    Stop();
    Unregister();
}

void AudioSource::Register() {
    if (registered_) return;
    A().playing.push_back(this);
    registered_ = true;
}

void AudioSource::Unregister() {
    if (!registered_) return;
    auto& v = A().playing;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    registered_ = false;
}

void AudioSource::SetVolume(float v) {
    volume_ = v == v ? Mathf::Clamp01(v) : 0.0f;
    ApplyGains();
}

void AudioSource::SetMute(bool v) {
    mute_ = v;
    ApplyGains();
}

void AudioSource::SetOutputGroup(AudioMixerGroup* g) {
    output_ = g;
    ApplyGains();
}

float AudioSource::EffectiveGain() const {
    if (mute_) return 0.0f;
    float g = volume_ * AudioListener::Volume();
    if (AudioMixerGroup* group = output_.Get()) g *= group->Gain();
    return g;
}

void AudioSource::ApplyGains() {
    float g = EffectiveGain();
    if (main_) AudioDevice::SetGain(main_->device, g);
    for (auto& s : shots_) AudioDevice::SetGain(s.device, g * s.scale);
}

void AudioSource::RefreshAllGains() {
    for (AudioSource* s : A().playing) s->ApplyGains();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play", Owner().Name());
        return;
    }
    AudioClip* clip = clip_.Get();
    if (!clip) return;
    if (main_) AudioDevice::Stop(main_->device);
    Voice v;
    v.device = AudioDevice::Play(clip->Chunk(), loop_, EffectiveGain());
    v.start = Now();
    v.length = clip->Length();
    v.loop = loop_;
    main_ = v;
    Register();
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("An audio source that is disabled or on an inactive object cannot play", Owner().Name());
        return;
    }
    double now = Now();
    std::erase_if(shots_, [&](const Voice& s) { return !s.Playing(now); });
    Voice v;
    v.scale = volumeScale == volumeScale ? std::max(0.0f, volumeScale) : 0.0f;
    v.device = AudioDevice::Play(clip.Chunk(), false, EffectiveGain() * v.scale);
    v.start = now;
    v.length = clip.Length();
    shots_.push_back(v);
    Register();
}

void AudioSource::Stop() {
    if (main_) AudioDevice::Stop(main_->device);
    main_.reset();
    for (auto& s : shots_) AudioDevice::Stop(s.device);
    shots_.clear();
    Unregister();
}

bool AudioSource::IsPlaying() const { return main_ && main_->Playing(Now()); }

float AudioSource::PlaybackTime() const {
    if (!IsPlaying()) return 0.0f;
    auto t = static_cast<float>(Now() - main_->start);
    return main_->loop && main_->length > 0.0f ? std::fmod(t, main_->length) : t;
}

int AudioSource::VoiceCount() const {
    double now = Now();
    int n = IsPlaying() ? 1 : 0;
    for (const auto& s : shots_) n += s.Playing(now) ? 1 : 0;
    return n;
}

float AudioSource::AppliedGain() const { return main_ ? AudioDevice::AppliedGain(main_->device) : -1.0f; }

void AudioSource::PlayClipAtPoint(AudioClip& clip, Vector3 position, float volume) {
    SceneObject& o = SceneObject::Create("One shot audio");
    o.GetTransform().SetPosition(position);
    auto& source = o.AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.SetVolume(volume);
    source.Play();
    source.StartRoutine(RemoveAfter(Ref<SceneObject>(&o), clip.Length()));
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
