/*
 * Translates SDL events into InputFeed calls. Handle sorts them by type and uses the helpers to
 * map keys, convert mouse points and replace SDL's finger ids with small ones. Input state does
 * not change here, as the feed queues what it is given until the next frame. SetSizes has to be
 * called before pointer events arrive and again when the window changes size, since mouse and
 * touch positions are both scaled by the stored sizes.
 */
#include "engine/input/SdlInputBackend.h"

#include <SDL.h>

#include <algorithm>

#include "engine/input/InputFeed.h"

namespace engine {

std::optional<KeyCode> SdlInputBackend::KeyFromScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // The ranges are mapped by offset, which needs both enums to be consecutive there:
    // SDL_SCANCODE_C is 2 past A, and so is KeyCode::C.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, whereas KeyCode places Alpha0 before Alpha1, so 0 is left to the
    // switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        // Both enter keys share one code, so the engine cannot tell them apart.
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the back key of a phone
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        default: return std::nullopt;
    }
}

// Sizes below 1 are raised to 1, which keeps ToScreen from dividing by zero.
void SdlInputBackend::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

Vector2 SdlInputBackend::ToScreen(float x, float y) const {
    // Window units to pixels: with an 800x600 window drawn at 1600x1200 both factors are 2, and
    // the point (0, 0) becomes (1, 1199).
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    // The centre of the pixel the pointer is on.
    return {(x + 0.5f) * sx, static_cast<float>(drawableHeight_) - (y + 0.5f) * sy};
}

// Gives the small id of an SDL finger, or -1 for an unknown one when `allocate` is false. A new
// finger takes the lowest free slot: with 0 and 2 in use it gets 1.
int SdlInputBackend::FingerSlot(int64_t fingerId, bool allocate) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int slot = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == slot; })) ++slot;
    fingers_.emplace(fingerId, slot);
    return slot;
}

// True means the event is of an input kind, even if it was dropped, as key repeats and keys
// without a KeyCode are.
bool SdlInputBackend::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            if (auto key = KeyFromScancode(e.key.keysym.scancode)) InputFeed::Key(*key, e.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Without this test one touch would act twice, as a finger and as pointer -1.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            InputFeed::MouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = -1;
            // SDL counts middle before right, the engine right (1) before middle (2), so the
            // numbers cannot be passed through. Other buttons stay at -1 and are dropped.
            if (e.button.button == SDL_BUTTON_LEFT) button = 0;
            if (e.button.button == SDL_BUTTON_RIGHT) button = 1;
            if (e.button.button == SDL_BUTTON_MIDDLE) button = 2;
            if (button < 0) return true;
            // Queued ahead of the button so that the press or release is recorded where it
            // happened, even if no motion event came first.
            InputFeed::MouseMove(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            InputFeed::MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL:
            InputFeed::Scroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a finger going down may claim a slot; a motion or release of an unknown finger
            // gets -1 and is dropped.
            const int slot = FingerSlot(static_cast<int64_t>(e.tfinger.fingerId), down);
            if (slot < 0) return true;
            // SDL reports touches as fractions of the window from the top left, so they scale
            // straight to pixels: y 0.25 at a height of 1200 gives 900.
            const Vector2 p{e.tfinger.x * static_cast<float>(drawableWidth_),
                            (1.0f - e.tfinger.y) * static_cast<float>(drawableHeight_)};
            const TouchPhase phase = down ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            InputFeed::TouchEvent(slot, phase, p);
            // Frees the slot for the next finger, after the Ended event has used it.
            if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<int64_t>(e.tfinger.fingerId));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
