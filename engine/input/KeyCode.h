#pragma once
// Keys of a keyboard (and the mouse buttons as keys), as content and code name them.
// Content stores a key by its name ("LeftShift", "G"), so the names are part of the data.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Delete,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count  ///< number of codes; not a key
};

/// The key's name ("LeftShift", "A", "Alpha3"); "None" for codes out of range.
std::string_view KeyName(KeyCode key);
/// The key with that name (case-sensitive), nothing for an unknown name.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace engine
