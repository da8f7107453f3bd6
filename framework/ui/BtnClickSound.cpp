/*
 * Hooks a button's click to the audio manager, which is looked up at each click rather than at
 * start, so no manager reference is kept here.
 */
#include "framework/ui/BtnClickSound.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ui/AudioMgr.h"

namespace ZEM::Audio {

void BtnClickSound::OnStart() {
    if (!btn) btn = GetComponent<engine::Button>();
    if (!btn) {
        engine::Log::Warning("BtnClickSound found no button", Owner().Name());
        return;
    }
    btn->onClick.AddListener(*this, [] {
        if (AudioMgr* mgr = AudioMgr::Instance()) mgr->PlayFx("ButtonClick");
    });
}

}  // namespace ZEM::Audio
