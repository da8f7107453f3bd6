#pragma once
// The process-wide audio manager: plays music (BGM) and effects (FX) by resource name or by
// clip through the mixers of its template, and keeps the two mute switches, persisted as
// "BGM_MUTED" and "FX_MUTED" in the settings store. One manager exists and survives scene
// loads; a second one destroys itself when it starts.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ZEM::Audio {

class AudioMgr : public engine::Component {
public:
    std::vector<engine::Ref<engine::AudioMixer>> bgmAMList;  ///< mixers that carry music
    std::vector<engine::Ref<engine::AudioMixer>> fxAMList;   ///< mixers that carry effects
    std::map<std::string, engine::Ref<engine::AudioSource>> bgmDict;
    std::map<std::string, engine::Ref<engine::AudioSource>> fxDict;

    /// The manager: the live one, else the first in the loaded scenes, else one made from the
    /// template "Audio/AudioMgr", else a new object "AudioMgr" (logged "Create AudioMgr").
    static AudioMgr* Instance();

    /// Class-level state, reset as a whole by the process-state registry.
    struct State {
        engine::Ref<AudioMgr> instance;
    };
    static State state;

    bool IsBgmMuted() const { return isBgmMuted_; }
    bool IsFxMuted() const { return isFxMuted_; }
    /// "Volume" (dB) of the first music / effect mixer; 0 without one.
    float BgmVolume() const;
    float FXVolume() const;
    /// Sets "Volume" (dB) on every mixer of the list; the switches stay as they are.
    void SetBGMVolume(float volume);
    void SetFXVolume(float volume);
    /// Mutes (-80 dB) or unmutes (0 dB) a channel and persists both switches.
    void SetBGMMute(bool mute);
    void SetFXMute(bool mute);
    /// Plays the clip at resource path `name` on the player kept for that name (restarting it).
    void PlayBgm(const std::string& name);
    void PlayFx(const std::string& name);
    /// The same with a given clip, keyed by the clip's name.
    void PlayBgmByAudioClip(engine::AudioClip* clip);
    void PlayFxByAudioClip(engine::AudioClip* clip);

    void OnStart() override;

private:
    /// Sources without a group of their own are effects: they play through the first effects
    /// mixer, so the effects switch reaches them too (vehicles, chunks, water, the road run).
    void RouteEffects();
    struct Channel {
        std::map<std::string, engine::Ref<engine::AudioSource>>& players;
        const std::vector<engine::Ref<engine::AudioMixer>>& mixers;
    };

    static inline engine::Ref<AudioMgr>& instance = state.instance;
    static inline std::recursive_mutex instanceLock;

    Channel Bgm() { return {bgmDict, bgmAMList}; }
    Channel Fx() { return {fxDict, fxAMList}; }
    void Play(Channel channel, const std::string& key, engine::AudioClip* clip);
    void LoadMuteState();
    void SaveMuteState();

    bool isBgmMuted_ = false;
    bool isFxMuted_ = false;
};

}  // namespace ZEM::Audio
