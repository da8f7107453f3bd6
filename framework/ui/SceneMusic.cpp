#include "framework/ui/SceneMusic.h"

#include "engine/audio/AudioSource.h"
#include "framework/ui/AudioMgr.h"

namespace ZEM::Audio {

namespace {

engine::AudioSource* Playing(AudioMgr& mgr, const std::string& clip) {
    auto it = mgr.bgmDict.find(clip);
    return it != mgr.bgmDict.end() ? it->second.Get() : nullptr;
}

}  // namespace

void SceneMusic::OnStart() {
    AudioMgr* mgr = AudioMgr::Instance();
    mgr->PlayBgm(clip);
    if (engine::AudioSource* source = Playing(*mgr, clip)) source->SetLoop(true);
}

void SceneMusic::OnDestroy() {
    // The manager may already be gone when the program ends: then there is nothing to stop.
    if (AudioMgr* mgr = AudioMgr::state.instance.Get())
        if (engine::AudioSource* source = Playing(*mgr, clip)) source->Stop();
}

}  // namespace ZEM::Audio
