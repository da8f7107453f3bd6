/*
 * Finds or creates the settings window and ties its toggles to the audio manager. Open tries the
 * remembered window, then one already in the scene, and only then the template. OnCreate copies
 * the mute states into the toggles, and from then on changes flow from the toggles to the manager.
 */
#include "framework/ui/SettingsWnd.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Resources.h"
#include "framework/ui/AudioMgr.h"

namespace ZEM::AdFrame {

using namespace engine;
using ZEM::Audio::AudioMgr;

SettingsWnd::State SettingsWnd::state;

namespace {

const engine::ClassStateReset kReset{"ZEM::AdFrame::SettingsWnd", SettingsWnd::state};

}  // namespace

void SettingsWnd::Open() {
    if (Instance) {
        Instance->Owner().SetActive(true);
        return;
    }
    SettingsWnd* wnd = FindObjectOfType<SettingsWnd>();
    if (!wnd) {
        auto* prefab = Resources::Load<SceneObject>("UI/Wnd/SettingsWnd");
        if (!prefab) {
            Log::Error("没有设置");
            return;
        }
        SceneObject& clone = Instantiate(*prefab);
        wnd = clone.GetComponent<SettingsWnd>();
        if (!wnd) {
            Log::Error("The template UI/Wnd/SettingsWnd has no SettingsWnd", clone.Name());
            return;
        }
        // Applies only to a window made from the template; one found in the scene keeps that
        // scene's lifetime.
        KeepAcrossSceneLoads(clone);
    }
    wnd->Owner().SetActive(true);
    // Set last, so a failed attempt leaves no window remembered and the next Open searches again.
    Instance = wnd;
}

void SettingsWnd::Close() { Owner().SetActive(false); }

void SettingsWnd::OnCreate() {
    if (closeBtn) closeBtn->onClick.AddListener(*this, [this] { Close(); });
    // The initial state is set before the handler is attached, so it switches nothing.
    if (bgmToggle) {
        // The senses are opposite: a muted manager gives a toggle that is off, and the handler
        // negates the value again on the way back.
        if (AudioMgr* mgr = AudioMgr::Instance()) bgmToggle->SetIsOn(!mgr->IsBgmMuted());
        bgmToggle->onValueChanged.AddListener(*this, [](bool isOn) {
            if (AudioMgr* mgr = AudioMgr::Instance()) mgr->SetBGMMute(!isOn);
        });
    }
    if (fxToggle) {
        if (AudioMgr* mgr = AudioMgr::Instance()) fxToggle->SetIsOn(!mgr->IsFxMuted());
        fxToggle->onValueChanged.AddListener(*this, [](bool isOn) {
            if (AudioMgr* mgr = AudioMgr::Instance()) mgr->SetFXMute(!isOn);
        });
    }
}

}  // namespace ZEM::AdFrame
