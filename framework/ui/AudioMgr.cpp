/*
 * Finds or builds the single audio manager and plays clips on per-name sources routed to the music
 * or effects mixers. Instance and OnStart share one set-up: register in `instance`, route the
 * default output, restore the saved switches and keep the object across scene loads. Play requests
 * pick a Channel, which pairs one player map with one mixer list, so a single Play serves both. A
 * mute switch acts twice: it sets the mixer volume and makes new play requests return early.
 */
#include "framework/ui/AudioMgr.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Settings.h"

namespace ZEM::Audio {

using namespace engine;

AudioMgr::State AudioMgr::state;

namespace {

const ClassStateReset kReset{"ZEM::Audio::AudioMgr", AudioMgr::state};

constexpr float kMutedDb = -80.0f;
constexpr float kUnmutedDb = 0.0f;

float FirstVolume(const std::vector<Ref<AudioMixer>>& mixers) {
    float v = 0.0f;
    if (!mixers.empty() && mixers.front()) mixers.front()->GetFloat("Volume", v);
    return v;
}

void SetVolumeOnAll(const std::vector<Ref<AudioMixer>>& mixers, float db) {
    for (const auto& m : mixers)
        if (m) m->SetFloat("Volume", db);
}

}  // namespace

AudioMgr* AudioMgr::Instance() {
    if (instance) return instance.Get();
    std::lock_guard<std::recursive_mutex> lock(instanceLock);
    // Checked again under the lock: another thread may have finished creating the manager while
    // this one waited.
    if (instance) return instance.Get();
    AudioMgr* mgr = FindObjectOfType<AudioMgr>();
    if (!mgr) {
        if (auto* prefab = Resources::Load<SceneObject>("Audio/AudioMgr")) {
            mgr = Instantiate(*prefab).GetComponent<AudioMgr>();
            if (!mgr) Log::Error("The template Audio/AudioMgr has no AudioMgr");
        }
        if (!mgr) {
            Log::Info("Create AudioMgr");
            mgr = &SceneObject::Create("AudioMgr").AddComponent<AudioMgr>();
        }
    }
    instance = mgr;
    mgr->RouteEffects();
    mgr->LoadMuteState();
    KeepAcrossSceneLoads(mgr->Owner());
    return mgr;
}

void AudioMgr::OnStart() {
    // A manager that Instance already registered passes this check and repeats the set-up,
    // rereading the switches just saved.
    if (instance && instance.Get() != this) {
        Destroy(Owner());
        return;
    }
    instance = this;
    RouteEffects();
    KeepAcrossSceneLoads(Owner());
    LoadMuteState();
}

void AudioMgr::RouteEffects() {
    if (fxAMList.empty() || !fxAMList.front()) return;
    auto groups = fxAMList.front()->FindMatchingGroups("Master");
    if (!groups.empty()) AudioSource::SetDefaultOutputGroup(groups.front());
}

float AudioMgr::BgmVolume() const { return FirstVolume(bgmAMList); }
float AudioMgr::FXVolume() const { return FirstVolume(fxAMList); }
void AudioMgr::SetBGMVolume(float volume) { SetVolumeOnAll(bgmAMList, volume); }
void AudioMgr::SetFXVolume(float volume) { SetVolumeOnAll(fxAMList, volume); }

void AudioMgr::SetBGMMute(bool mute) {
    // Unmuting writes 0 dB, not an earlier level: SetBGMVolume(-20), mute, unmute ends at 0.
    SetVolumeOnAll(bgmAMList, mute ? kMutedDb : kUnmutedDb);
    isBgmMuted_ = mute;
    SaveMuteState();
}

void AudioMgr::SetFXMute(bool mute) {
    SetVolumeOnAll(fxAMList, mute ? kMutedDb : kUnmutedDb);
    isFxMuted_ = mute;
    SaveMuteState();
}

void AudioMgr::SaveMuteState() {
    Settings::SetInt("BGM_MUTED", isBgmMuted_ ? 1 : 0);
    Settings::SetInt("FX_MUTED", isFxMuted_ ? 1 : 0);
    Settings::Save();
}

void AudioMgr::LoadMuteState() {
    // Both flags are read before either is applied, because SetBGMMute saves both: with FX stored
    // as 1, applying music first would write FX_MUTED as 0 and lose it.
    isBgmMuted_ = Settings::GetInt("BGM_MUTED", 0) == 1;
    isFxMuted_ = Settings::GetInt("FX_MUTED", 0) == 1;
    SetBGMMute(isBgmMuted_);
    SetFXMute(isFxMuted_);
}

void AudioMgr::Play(Channel channel, const std::string& key, AudioClip* clip) {
    // Channel holds references, so a new key's empty entry and the source assigned below land in
    // the manager's own map; an entry whose source was destroyed gets a new one.
    Ref<AudioSource>& player = channel.players[key];
    if (!player) player = &Owner().AddComponent<AudioSource>();
    player->SetClip(clip);
    if (!channel.mixers.empty() && channel.mixers.front()) {
        auto groups = channel.mixers.front()->FindMatchingGroups("Master");
        if (!groups.empty()) player->SetOutputGroup(groups.front());
    }
    player->Play();
}

void AudioMgr::PlayBgm(const std::string& name) {
    // A request made while muted is dropped, not held back, so unmuting later does not start it.
    if (isBgmMuted_ || name.empty()) return;
    auto* clip = Resources::Load<AudioClip>(name);
    if (!clip) Log::Warning("No audio clip at " + name, Owner().Name());
    Play(Bgm(), name, clip);
}

void AudioMgr::PlayFx(const std::string& name) {
    if (isFxMuted_ || name.empty()) return;
    auto* clip = Resources::Load<AudioClip>(name);
    if (!clip) Log::Warning("No audio clip at " + name, Owner().Name());
    Play(Fx(), name, clip);
}

void AudioMgr::PlayBgmByAudioClip(AudioClip* clip) {
    if (isBgmMuted_ || !clip) return;
    Play(Bgm(), clip->Name(), clip);
}

void AudioMgr::PlayFxByAudioClip(AudioClip* clip) {
    if (isFxMuted_ || !clip) return;
    Play(Fx(), clip->Name(), clip);
}

}  // namespace ZEM::Audio
