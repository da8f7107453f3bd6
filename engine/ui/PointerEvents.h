#pragma once
// What the event dispatcher tells components about the pointer. A component takes part by
// implementing one of these interfaces; the dispatcher sends each event to the nearest object
// at or above the hit graphic that has an enabled component implementing it, and to every
// such component on that object.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class SceneObject;
class Camera;

struct PointerEventData {
    int pointerId = -1;          ///< -1 the mouse, else the finger id
    Vector2 position;            ///< screen pixels, lower-left origin
    Vector2 pressPosition;       ///< where the press began
    Vector2 delta;               ///< movement since the previous event of this pointer
    Ref<SceneObject> hitObject;  ///< object of the topmost graphic under the pointer, if any
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

/// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

/// Sent when press and release land on the same handler object.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

/// Sent for every move of a pressed pointer, to the object that took the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};

/// Consulted, on the graphic's own object, before a graphic counts as hit at a point that lies
/// inside its rectangle (irregular buttons, alpha masks). `eventCamera` is null: canvases
/// draw straight onto the screen.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace engine
