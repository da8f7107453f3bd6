#pragma once
// Turns pointer presses and releases at screen points into UI events: the topmost graphic
// under the point (among enabled raycast targets on active objects of enabled canvases,
// outside groups that are fully transparent or let the pointer through, and accepted by the
// raycast filters on its object) is hit; press, release, click and drag go to the handlers
// at or above it (see PointerEvents.h). A click needs press and release on the same handler.
//
// The StandardInputModule feeds it from Input every frame; tests and tools may call the
// pointer methods directly. Only the first enabled dispatcher takes input from the module.
// It works at time scale 0 like every other update.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;
class SceneObject;

class EventDispatcher : public Component {
public:
    struct Hit {
        Ref<Graphic> graphic;
        Ref<SceneObject> object;
    };

    /// The dispatcher that takes input (the first enabled one), nullptr when there is none.
    static EventDispatcher* Current();

    /// Graphics under `screenPoint`, topmost first.
    static std::vector<Hit> RaycastAll(Vector2 screenPoint);
    /// The topmost graphic under `screenPoint`.
    static std::optional<Hit> Raycast(Vector2 screenPoint);

    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);
    /// Press and release of the mouse pointer at one point.
    void Click(Vector2 screenPoint);
    /// The object that took the press of a pointer that is down, nullptr otherwise.
    SceneObject* PressedObject(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Graphics under the point that pass every check, topmost first, at most `limit`.
    static void CollectHits(Vector2 point, size_t limit, std::vector<Graphic*>& out);

    struct Press {
        Vector2 pressPosition;
        Vector2 lastPosition;
        Ref<SceneObject> hit;    ///< hit object at the press
        Ref<SceneObject> down;   ///< took OnPointerDown
        Ref<SceneObject> click;  ///< would take OnPointerClick
        Ref<SceneObject> drag;   ///< takes OnDrag
        Ref<SceneObject> up;     ///< takes OnPointerUp
    };

    std::map<int, Press> presses_;
};

}  // namespace engine
