/*
 * Adds the audio manager and fills its music and effect lists with mixers loaded by path; a mixer
 * that does not load is skipped, leaving its list without that entry.
 */
#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"
#include "framework/ui/AudioMgr.h"

namespace ZEM {

using namespace engine;

void BuildAudioMgr(SceneObject& root) {
    auto& mgr = root.AddComponent<ZEM::Audio::AudioMgr>();
    if (auto* bgm = Resources::Load<AudioMixer>("Audio/Mixers/BGM")) mgr.bgmAMList.emplace_back(bgm);
    if (auto* fx = Resources::Load<AudioMixer>("Audio/Mixers/FX")) mgr.fxAMList.emplace_back(fx);
}

}  // namespace ZEM
