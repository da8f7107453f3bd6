#pragma once
// Internal to the window module: turns SDL's keyboard, mouse and touch events into input feed
// events. Keys are read by position (scancodes), so WASD is WASD on every keyboard layout;
// key repeats are dropped. Window coordinates (top-left origin, window units) become screen
// points (lower-left origin, drawable pixels). Mouse events SDL makes up from touches are
// dropped, as the touches themselves are fed. Game code uses Input instead.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class SdlInputBackend {
public:
    /// The window's size and the size of what it draws (they differ on high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    /// Feeds one event; false when it is not input (window events and the like).
    bool Handle(const SDL_Event& event);

    /// The key at an SDL scancode, nothing for keys the engine does not name.
    static std::optional<KeyCode> KeyFromScancode(int scancode);
    /// A window point in window units to a screen point.
    Vector2 ToScreen(float windowX, float windowY) const;

private:
    int FingerSlot(int64_t fingerId, bool allocate);

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::map<int64_t, int> fingers_;  ///< SDL finger id → the small id Input reports
};

}  // namespace engine
