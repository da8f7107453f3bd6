#pragma once
// Internal bookkeeping of the canvas model, shared by its components (not for game code):
// the layout epoch that invalidates cached rectangles, and the enabled graphics, canvases and
// dispatchers. Lists hold raw pointers that components add in OnEnable and remove in
// OnDisable, so every entry is a live, enabled component on an active object. The state
// belongs to the current engine (a registry of it), so two engines never share a canvas.

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

class Graphic;
class Canvas;
class EventDispatcher;
class RectTransform;

/// An enabled graphic, the rectangle on its object (nullptr while it has none) and a copy of
/// that rectangle's screen placement from the last raycast, so a raycast over a scene where
/// nothing moved reads one dense array.
struct GraphicEntry {
    Graphic* graphic;
    const RectTransform* rect;
    bool cached = false;
    bool invertible = false;
    Rect localRect;
    UiMatrix fromScreen;
};

class UiRegistry {
public:
    /// Current layout epoch. A change of screen size starts a new one.
    static uint64_t Epoch();
    /// Something that moves or resizes rectangles changed (a rect field, a scaler, a canvas).
    static void Invalidate();
    /// A fresh serial for one validation pass over cached layouts (a raycast, a query).
    static uint64_t NewPass();
    /// A fresh, never reused layout version.
    static uint64_t NewVersion();

    static void AddGraphic(Graphic& g);
    static void RemoveGraphic(Graphic& g);
    static std::vector<GraphicEntry>& Graphics();
    /// Starts a raycast: true when neither the layout epoch nor any UI transform has changed since
    /// the previous raycast began, so the entries' copies still hold.
    static bool BeginRaycast(uint64_t epoch);
    /// A rectangle was created or destroyed: entries of graphics on its object follow.
    static void RectAttached(const RectTransform& r);
    static void RectDetached(const RectTransform& r);

    static void AddCanvas(Canvas& c);
    static void RemoveCanvas(Canvas& c);
    static const std::vector<Canvas*>& Canvases();

    static void AddDispatcher(EventDispatcher& d);
    static void RemoveDispatcher(EventDispatcher& d);
    static const std::vector<EventDispatcher*>& Dispatchers();
};

}  // namespace engine
