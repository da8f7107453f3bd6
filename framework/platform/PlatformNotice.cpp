#include "framework/platform/PlatformNotice.h"

#include "engine/base/Log.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDMgr.h"
#include "framework/ui/Toast.h"

namespace ZEM {

// Each notice is logged as well, so a headless run shows what the player would read.

void PlatformNotice::ShortToast(const std::string& text) {
    engine::Log::Info("Toast: " + text);
    Toast::ShowToast(text, ToastLength::LENGTH_SHORT);
}

void PlatformNotice::BottomToast(const std::string& text) {
    engine::Log::Info("Toast: " + text);
    Toast::MakeToast(ToastObj(text, ToastPos::BOTTOM, ToastLength::LENGTH_SHORT));
}

void PlatformNotice::Confirm(const std::string& title, const std::string& content, const std::string& confirmText,
                             std::function<void()> onConfirm) {
    engine::Log::Info("Question: " + title);
    // A HUD dialog with buttons: confirm closes it, then runs the action; cancel only closes.
    HUDMessage message(title, content);
    message.ConfirmText = confirmText;
    message.BtnShow = true;
    message.ConfirmAction = std::move(onConfirm);
    HUDMgr::ShowHUD(message);
}

}  // namespace ZEM
