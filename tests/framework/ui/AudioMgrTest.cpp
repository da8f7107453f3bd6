// The audio manager and the settings window: mute switches and their persistence, volumes,
// players per name, the single instance, and the buttons that reach them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Image.h"
#include "framework/ui/AudioMgr.h"
#include "framework/ui/BtnClickSound.h"
#include "framework/ui/SettingsBtn.h"
#include "framework/ui/SettingsWnd.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace {

using namespace engine;
using ZEM::AdFrame::SettingsBtn;
using ZEM::AdFrame::SettingsWnd;
using ZEM::Audio::AudioMgr;
using ZEM::Audio::BtnClickSound;

// Exercises the audio manager and the settings window together, in a UI scene built afresh for
// each test. Taps pass through the event dispatcher to buttons and toggles, which change the
// manager; the tests then read the outcome from mixer decibels, each source's effective gain and
// the stored BGM_MUTED and FX_MUTED integers. The manager comes into being on first use, so stored
// switches and template registrations have to be arranged before the first call that reaches it.
class AudioMgrTest : public uikit_test::UiKitFixture {
protected:
    AudioMgrTest() {
        // The final 0 lets a driver already chosen in the environment win; otherwise SDL's dummy
        // driver allows a run on a machine with no sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        uikit_test::BuildUiScene();
    }
    static float Db(const Ref<AudioMixer>& m) {
        // No test expects 123, so a parameter that GetFloat leaves unwritten fails the comparison
        // instead of passing as 0 dB.
        float v = 123.0f;
        m->GetFloat("Volume", v);
        return v;
    }
};

TEST_F(AudioMgrTest, FirstLaunchPlaysBothAndTheMusicToggleMutesAndPersists) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side from sharing one file; the removal
    // that follows clears a leftover from an earlier process with the same id.
    fs::path file = fs::temp_directory_path() / ("zem_audio_prefs_" + std::to_string(::getpid()) + ".db");
    fs::remove(file);
    Settings::Open(file.string());

    AudioMgr* mgr = AudioMgr::Instance();
    ASSERT_EQ(mgr->bgmAMList.size(), 1u);
    EXPECT_FALSE(mgr->IsBgmMuted());
    EXPECT_FALSE(mgr->IsFxMuted());
    mgr->PlayBgm("ButtonClick");
    EXPECT_TRUE(mgr->bgmDict.at("ButtonClick")->IsPlaying());

    SettingsWnd::Open();
    SettingsWnd* wnd = SettingsWnd::Instance.Get();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->bgmToggle->IsOn());
    EXPECT_TRUE(wnd->fxToggle->IsOn());

    Tap(*wnd->bgmToggle);  // the player turns music off
    EXPECT_TRUE(mgr->IsBgmMuted());
    EXPECT_EQ(Db(mgr->bgmAMList[0]), -80.0f);
    EXPECT_EQ(Db(mgr->fxAMList[0]), 0.0f);
    // Taken literally, -80 dB would be a gain of 0.0001. The exact zero expected here shows that a
    // muted group counts as silence.
    EXPECT_EQ(mgr->bgmDict.at("ButtonClick")->EffectiveGain(), 0.0f);
    {
        // A second store on the same file sees only what has already been written out, so the tap
        // itself must have saved. The default of -1 tells a missing key from a stored 0.
        SettingsStore saved(file.string());  // what another launch would read
        EXPECT_EQ(saved.GetInt("BGM_MUTED", -1), 1);
        EXPECT_EQ(saved.GetInt("FX_MUTED", -1), 0);
    }
    mgr->PlayBgm("Other");  // muted music starts nothing
    EXPECT_EQ(mgr->bgmDict.count("Other"), 0u);

    Tap(*wnd->closeBtn);
    EXPECT_FALSE(wnd->Owner().ActiveSelf());
    SettingsWnd::Open();
    // Closing only deactivates the window, so opening it again brings back the same object and wnd
    // stays valid.
    EXPECT_TRUE(wnd->Owner().ActiveSelf());
    EXPECT_EQ(FindObjectsOfType<SettingsWnd>().size(), 1u);
    Settings::Use(nullptr);
    fs::remove(file);
}

TEST_F(AudioMgrTest, StoredSwitchesAreRestoredAndUnmuteRestoresZeroDecibels) {
    // Stored before the first Instance() call, because the manager picks up the switches when it
    // is created.
    Settings::SetInt("FX_MUTED", 1);
    AudioMgr* mgr = AudioMgr::Instance();
    EXPECT_TRUE(mgr->IsFxMuted());
    EXPECT_EQ(mgr->FXVolume(), -80.0f);
    mgr->PlayFx("ButtonClick");
    EXPECT_TRUE(mgr->fxDict.empty());

    mgr->SetBGMVolume(-10.0f);
    EXPECT_EQ(mgr->BgmVolume(), -10.0f);
    // A missing key would give -1, so the 0 is a value really stored for music, unchanged by the
    // volume call.
    EXPECT_EQ(Settings::GetInt("BGM_MUTED", -1), 0);  // volumes leave the switches alone
    mgr->SetBGMMute(true);
    mgr->SetBGMMute(false);
    // Unmuting goes to 0 dB, not back to the -10 dB set earlier: a mute discards the chosen
    // volume.
    EXPECT_EQ(mgr->BgmVolume(), 0.0f);

    SettingsWnd::Open();
    EXPECT_TRUE(SettingsWnd::Instance->bgmToggle->IsOn());
    EXPECT_FALSE(SettingsWnd::Instance->fxToggle->IsOn());
    EXPECT_TRUE(mgr->IsFxMuted());  // showing the stored state switched nothing
}

TEST_F(AudioMgrTest, SourcesWithoutAGroupAreEffectsThatTheEffectsSwitchMutes) {
    AudioMgr* mgr = AudioMgr::Instance();
    auto& engineNote = SceneObject::Create("car").AddComponent<AudioSource>();  // no group of its own
    EXPECT_GT(engineNote.EffectiveGain(), 0.0f);
    // Music is muted first to show that an ungrouped source does not follow that switch; only the
    // effects switch below silences it.
    mgr->SetBGMMute(true);
    EXPECT_GT(engineNote.EffectiveGain(), 0.0f);
    mgr->SetFXMute(true);
    EXPECT_EQ(engineNote.EffectiveGain(), 0.0f);
    mgr->SetFXMute(false);
    EXPECT_GT(engineNote.EffectiveGain(), 0.0f);
}

TEST_F(AudioMgrTest, SameNameRestartsOnePlayerAndButtonsReachTheManager) {
    auto& menu = SceneObject::Create("MenuButton", *FindByName("Canvas"));
    menu.AddComponent<RectTransform>().SetSizeDelta({200, 80});
    menu.AddComponent<Image>();
    auto& button = menu.AddComponent<Button>();
    menu.AddComponent<BtnClickSound>();
    menu.AddComponent<SettingsBtn>();
    Step();  // BtnClickSound wires itself when it starts

    Tap(button);  // plays the click and opens the settings window
    AudioMgr* mgr = AudioMgr::Instance();
    ASSERT_EQ(mgr->fxDict.count("ButtonClick"), 1u);
    AudioSource* player = mgr->fxDict.at("ButtonClick").Get();
    EXPECT_TRUE(player->IsPlaying());
    // Compares addresses: the player must feed the master group of the effects mixer itself, or
    // the effects switch would not reach it.
    EXPECT_EQ(player->OutputGroup(), &mgr->fxAMList[0]->Master());
    EXPECT_NE(SettingsWnd::Instance.Get(), nullptr);
    EXPECT_TRUE(SettingsWnd::Instance->Owner().ActiveSelf());

    // Two frames move playback past zero, so the near-zero time checked below can only come from a
    // restart.
    Step(2);
    mgr->PlayFx("ButtonClick");  // quickly again: the same player from the start
    EXPECT_EQ(mgr->fxDict.size(), 1u);
    EXPECT_EQ(mgr->Owner().GetComponents<AudioSource>().size(), 1u);
    // A second voice would mean that the click overlaps itself instead of starting over.
    EXPECT_EQ(player->VoiceCount(), 1);
    EXPECT_NEAR(player->PlaybackTime(), 0.0f, 1e-6f);

    mgr->PlayFxByAudioClip(player->Clip());  // keyed by the clip's name: the same player
    EXPECT_EQ(mgr->fxDict.size(), 1u);
    mgr->PlayFx("");
    mgr->PlayBgmByAudioClip(nullptr);
    EXPECT_TRUE(mgr->bgmDict.empty());
}

TEST_F(AudioMgrTest, OneManagerSurvivesSceneLoadsAndASecondDestroysItself) {
    // The loaded scene brings a manager of its own. The unchanged pointer shows that the first one
    // wins, and the missing "Extra" shows that the newcomer takes its whole object with it.
    engine->SetBuildList({{"Menu", [] { SceneObject::Create("Extra").AddComponent<AudioMgr>(); }}});
    AudioMgr* mgr = AudioMgr::Instance();
    engine->LoadScene(0);
    Step(3);
    EXPECT_EQ(AudioMgr::Instance(), mgr);
    EXPECT_EQ(FindObjectsOfType<AudioMgr>().size(), 1u);
    EXPECT_EQ(FindByName("Extra"), nullptr);
}

TEST_F(AudioMgrTest, WithoutTemplatesAnEmptyManagerKeepsTheSwitchesAndNoWindowOpens) {
    // Has to come before Instance(), which would otherwise build the manager from its registered
    // template.
    Resources::ClearRegistrations();
    AudioMgr* mgr = AudioMgr::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Create AudioMgr"));
    EXPECT_EQ(mgr->Owner().Name(), "AudioMgr");
    mgr->SetBGMMute(true);
    EXPECT_TRUE(mgr->IsBgmMuted());
    // An empty manager has no mixer to hold -80 dB, so the volume reads 0 although the mute switch
    // is on; the switch is kept and stored separately.
    EXPECT_EQ(mgr->BgmVolume(), 0.0f);
    EXPECT_EQ(Settings::GetInt("BGM_MUTED", 0), 1);

    SettingsWnd::Open();
    EXPECT_TRUE(log.Contains("没有设置"));
    EXPECT_EQ(SettingsWnd::Instance.Get(), nullptr);
}

}  // namespace
