#pragma once
// A short text that shows, rises 100 units while opaque, rises another 100 while fading over
// 0.3 s, and destroys itself; it takes no input. Each call makes a new, independent toast from
// the template "Utilities/Toast" (not queued: toasts raised together overlap). The animation
// follows the game clock, so a toast stands still while game time is stopped.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/ToastObj.h"

namespace ZEM {

class Toast : public engine::Component {
public:
    engine::Ref<engine::Image> toastBg;    ///< background image
    engine::Ref<engine::Label> toastText;  ///< the text

    /// Creates and shows a toast; logs "没有获取到 Toast 预制体" without a template.
    static void MakeToast(const ToastObj& toastObj);
    /// Centre, the given width, 2 s.
    static void ShowToast(const std::string& str, ToastLength length);
    static void debugToast(const std::string& str);

    /// Lays this toast out from `toastObj` and starts its animation.
    void Show(const ToastObj& toastObj);

private:
    engine::Routine RiseAndFade(float duration, engine::Ref<engine::RectTransform> root);
};

}  // namespace ZEM
