/*
 * Connects the kit's resource paths to the functions that build them, and installs the audio clip
 * loader. The mixers are registered as assets under the same paths that BuildAudioMgr loads, so a
 * path must be changed in both places.
 */
#include "framework/ui/templates/HudTemplates.h"
#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Resources.h"

namespace ZEM {

using namespace engine;

namespace {

Resources::AssetFactory Mixer(std::string name) {
    // The name is captured by value because the factory runs after this function has returned. The
    // mixer's master volume is exposed as "Volume", the name callers must use to set it.
    return [name]() -> std::unique_ptr<Object> {
        auto mixer = std::make_unique<AudioMixer>(name);
        mixer->ExposeVolume("Volume", mixer->Master());
        return mixer;
    };
}

}  // namespace

void RegisterUiKitTemplates() {
    Resources::RegisterTemplate("UI/Wnd/PromptWnd", BuildPromptWnd);
    Resources::RegisterTemplate("Utilities/Toast", BuildToast);
    Resources::RegisterTemplate("Audio/AudioMgr", BuildAudioMgr);
    Resources::RegisterTemplate("UI/Wnd/SettingsWnd", BuildSettingsWnd);
    Resources::RegisterTemplate("UI/Wnd/HUDWnd", BuildHUDWnd);
    Resources::RegisterTemplate("UI/Wnd/HUDParent", BuildHUDParent);
    Resources::RegisterAsset("Audio/Mixers/BGM", Mixer("BGM"));
    Resources::RegisterAsset("Audio/Mixers/FX", Mixer("FX"));
    AudioClip::InstallLoader();
}

}  // namespace ZEM
