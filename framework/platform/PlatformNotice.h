#pragma once
// The platform layer's only ways of telling the player something: short toasts and one
// confirm-or-cancel question. Kept in one place so the launch page and the store adapters do
// not each pick a UI; the question is a HUD dialog.

#include <functional>
#include <string>

namespace ZEM {

class PlatformNotice {
public:
    PlatformNotice() = delete;

    /// A short toast at the centre (Toast::ShowToast with LENGTH_SHORT).
    static void ShortToast(const std::string& text);
    /// A short toast at the bottom of the screen.
    static void BottomToast(const std::string& text);
    /// Asks a yes-or-no question: `onConfirm` runs on the confirm button (captioned
    /// `confirmText`); cancel only closes the dialog.
    static void Confirm(const std::string& title, const std::string& content, const std::string& confirmText,
                        std::function<void()> onConfirm);
};

}  // namespace ZEM
