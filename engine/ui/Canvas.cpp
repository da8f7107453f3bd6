/*
 * Computes the layout of a canvas's object tree, gathers its graphics in paint order and answers
 * which of two graphics lies on top. UpdateLayout and CollectDrawList share Walk, a parent-first
 * traversal that hands rectangles, opacity and clipping down; without an output list it does
 * layout only. DrawnAbove reaches its answer without walking the tree, by comparing keys built
 * from sibling indices. The key order must therefore keep matching the order in which Walk visits
 * objects. Enabling and disabling a canvas keeps UiRegistry's list current, from which the root
 * canvases are sorted.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Device.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"

namespace engine {

namespace {

int ComponentIndex(const Component& c) {
    const SceneObject& o = c.Owner();
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (o.GetComponentAt(i) == &c) return i;
    return -1;
}

// Higher sorting order wins; on a tie the owner created later is on top.
bool RootAbove(const Canvas& a, const Canvas& b) {
    if (a.SortingOrder() != b.SortingOrder()) return a.SortingOrder() > b.SortingOrder();
    return a.Owner().CreationSerial() > b.Owner().CreationSerial();
}

}  // namespace

float Canvas::ScaleFactor() const {
    // A nested canvas takes the root's factor, so its own scaler and stored value have no effect.
    // The recursion ends after one step, as the root is its own root.
    const Canvas* root = RootCanvas();
    if (root && root != this) return root->ScaleFactor();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        float f = scaler->ComputeScaleFactor(static_cast<float>(Device::ScreenWidth()),
                                             static_cast<float>(Device::ScreenHeight()));
        // An unusable scaler result falls back to the stored factor, which SetScaleFactor keeps
        // positive and finite.
        if (f > 0.0f && std::isfinite(f)) return f;
    }
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("A canvas scale factor must be a positive number", Owner().Name());
        return;
    }
    scaleFactor_ = factor;
    UiRegistry::Invalidate();
}

// Climbs to the very top and keeps the last canvas met, so objects without one in between do not
// stop the search, nor does a disabled canvas.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* p = Owner().Parent(); p; p = p->Parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

void Canvas::OnCreate() { Owner().GetOrAddComponent<RectTransform>(); }
void Canvas::OnEnable() { UiRegistry::AddCanvas(*this); }
void Canvas::OnDisable() { UiRegistry::RemoveCanvas(*this); }

void Canvas::UpdateLayout() const {
    uint64_t epoch = UiRegistry::Epoch();
    const RectTransform* parent = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->ParentRect() : nullptr;
    // The parent rectangle must be up to date first, since Walk derives this canvas's rectangle
    // from it.
    if (parent) parent->EnsureLayout(epoch, UiRegistry::NewPass());
    // With no output list, Walk skips the opacity, mask and nested canvas checks, so even
    // invisible objects get their layout.
    Walk(Owner(), parent, 1.0f, Clip{}, epoch, nullptr);
}

void Canvas::CollectDrawList(std::vector<CanvasDrawItem>& out) const {
    uint64_t epoch = UiRegistry::Epoch();
    const RectTransform* parent = GetComponent<RectTransform>() ? GetComponent<RectTransform>()->ParentRect() : nullptr;
    if (parent) parent->EnsureLayout(epoch, UiRegistry::NewPass());
    // The walk starts at this canvas, so opacity from groups above it has to be resolved
    // beforehand.
    float alpha = Owner().Parent() ? GroupOpacity::Resolve(*Owner().Parent()).alpha : 1.0f;
    Walk(Owner(), parent, alpha, Clip{}, epoch, &out);
}

// Adds an object's own graphics before visiting its children, so the list runs from back to front.
// alpha and clip are passed by value: changes reach descendants but not siblings.
void Canvas::Walk(SceneObject& o, const RectTransform* parentRect, float alpha, Clip clip, uint64_t epoch,
                  std::vector<CanvasDrawItem>* out) const {
    if (!o.ActiveInHierarchy()) return;
    RectTransform* rect = o.GetComponent<RectTransform>();
    // Must precede the children and any use of layout_ below, which read this result.
    if (rect) rect->Compute(parentRect, epoch);
    if (&o != &Owner() && !rect) return;  // UI objects nest directly; a plain object ends the canvas
    if (out) {
        if (&o != &Owner())
            if (auto* nested = o.GetComponent<Canvas>(); nested && !nested->Enabled()) return;
        // Groups multiply: 0.5 inherited and 0.4 here give 0.2. One that ignores its parents
        // restarts at its own value, 0.4.
        for (auto* g : o.GetComponents<GroupOpacity>()) {
            if (!g->Enabled()) continue;
            alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        }
        if (alpha <= 0.0f) return;
        // The clip is narrowed before the graphics are added, so a mask also cuts those on its own
        // object. Nested masks leave only their common area.
        if (const RectMask* mask = o.GetComponent<RectMask>(); mask && mask->Enabled() && rect) {
            const Rect box = RectMask::ScreenBox(rect->layout_.toScreen, rect->layout_.rect);
            clip.rect = clip.on ? RectMask::Intersect(clip.rect, box) : box;
            clip.on = true;
            if (clip.rect.width <= 0.0f || clip.rect.height <= 0.0f) return;  // nothing shows through
        }
        if (rect)
            for (auto* g : o.GetComponents<Graphic>())
                if (g->IsActiveAndEnabled())
                    out->push_back(
                        CanvasDrawItem{g, rect->layout_.toScreen, rect->layout_.rect, alpha, clip.on, clip.rect});
    }
    for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), rect, alpha, clip, epoch, out);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : UiRegistry::Canvases())
        if (c->IsRootCanvas()) roots.push_back(c);
    // The swapped arguments put the lowest canvas first. Sorting orders 5, 0, 5 with serials 1, 2,
    // 3 come out as serials 2, 1, 3.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return RootAbove(*b, *a); });
    return roots;
}

// The path holds sibling indices from just below the root canvas down to the graphic; a graphic on
// the root's own object has an empty path and so sorts beneath its descendants. Fails when there
// is no root canvas.
bool Canvas::MakeDrawOrderKey(const Graphic& g, DrawOrderKey& key) {
    const RectTransform* rect = g.GetRectTransform();
    key.root = rect ? rect->GetRootCanvas() : nullptr;
    key.path.clear();
    if (!key.root) return false;
    const SceneObject& top = key.root->Owner();
    for (const SceneObject* n = &g.Owner(); n != &top; n = n->Parent()) {
        if (!n) return false;
        key.path.push_back(n->GetSiblingIndex());
    }
    // Collected from the leaf upwards, but comparison has to start at the root's end.
    std::reverse(key.path.begin(), key.path.end());
    key.component = ComponentIndex(g);
    return true;
}

// A strict order: equal keys give false both ways, and a graphic under a root canvas beats one
// without. Within a root, path {0, 2} is above its ancestor {0}, and {1} is above both.
bool Canvas::Above(const DrawOrderKey& a, const DrawOrderKey& b) {
    if (!a.root || !b.root) return a.root != nullptr;
    if (a.root != b.root) return RootAbove(*a.root, *b.root);
    if (a.path == b.path) return a.component > b.component;
    // Pre-order: the first differing sibling index decides; a descendant follows its ancestor.
    return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
}

bool Canvas::DrawnAbove(const Graphic& a, const Graphic& b) {
    DrawOrderKey ka, kb;
    MakeDrawOrderKey(a, ka);
    MakeDrawOrderKey(b, kb);
    return Above(ka, kb);
}

}  // namespace engine
