/*
 * Builds and rearranges the object tree while keeping one owner per object: the parent's
 * children_, the scene's roots_, or the asset store for a template root that has neither. Moving
 * an object takes its unique_ptr out with DetachFromParent and hands it to AttachTo, which updates
 * the parent, the scene of the whole subtree and the sibling list. Lifecycle::RefreshActivation
 * comes after the move, once the object is in its new place.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)), transform_(*this) {
    if (Engine* e = Engine::CurrentOrNull()) serial_ = e->NextObjectSerial();
}

// Copies the object's own settings and local pose only; children, components, parent and scene are
// not taken over. The transform is built for the new object and then given the values, since it is
// tied to its owner.
SceneObject::SceneObject(const SceneObject& src)
    : Object(src),
      transform_(*this),
      tag_(src.tag_),
      layer_(src.layer_),
      activeSelf_(src.activeSelf_),
      hidden_(src.hidden_) {
    if (Engine* e = Engine::CurrentOrNull()) serial_ = e->NextObjectSerial();
    transform_.localPosition_ = src.transform_.localPosition_;
    transform_.localRotation_ = src.transform_.localRotation_;
    transform_.localScale_ = src.transform_.localScale_;
}

// Components go in reverse order of attachment.
SceneObject::~SceneObject() {
    // Children first, then components, with no callbacks: Lifecycle::DestroyNow has run them.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

SceneObject& SceneObject::Create(std::string name) {
    Engine& e = Engine::Current();
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject& ref = *o;
    ref.AttachTo(nullptr, &e.SceneForNewObjects(), std::move(o));
    Lifecycle::RefreshActivation(ref);
    return ref;
}

SceneObject& SceneObject::Create(std::string name, SceneObject& parent) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject& ref = *o;
    ref.AttachTo(&parent, parent.scene_, std::move(o));
    Lifecycle::RefreshActivation(ref);
    return ref;
}

// With neither parent nor scene, AttachTo gives the object to the asset store. Unlike Create, this
// does no activation refresh, as a template must not run.
SceneObject& SceneObject::CreateDetached(std::string name) {
    std::unique_ptr<SceneObject> o(new SceneObject(std::move(name)));
    SceneObject& ref = *o;
    ref.AttachTo(nullptr, nullptr, std::move(o));
    return ref;
}

void SceneObject::SetLayer(int layer) {
    // An index such as -1 or 32 is logged and the old layer stays.
    if (layer < 0 || layer > 31) {
        Log::Error("Layer index " + std::to_string(layer) + " is outside 0..31", Name());
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    // Setting the same value again skips the refresh, so no lifecycle work is repeated.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Lifecycle::RefreshActivation(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Walks one path part per level, so "UI/Wnd" looks for a child "UI" and then for "Wnd" among its
// children. The first match at each level is final: if two children are named "UI" and only the
// second holds "Wnd", the answer is nullptr. Inactive objects are found, those being destroyed are
// not. An empty path gives nullptr, and a trailing slash is ignored.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : node->children_)
            if (!c->destroying_ && c->Name() == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node == this ? nullptr : const_cast<SceneObject*>(node);
}

// An object counts as a child of itself, which lets SetParent reject parenting an object to itself
// with the same test.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

// A template root has no siblings and gets a shared empty list, which must stay empty; AttachTo
// and DetachFromParent handle such roots separately.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    static std::vector<std::unique_ptr<SceneObject>> none;
    if (parent_) return parent_->children_;
    if (scene_) return scene_->roots_;
    return none;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Also the answer when the object is in no list, so SetSiblingIndex checks the slot before
    // using it.
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    if (list.empty() || list[static_cast<size_t>(from)].get() != this) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == from) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // then gives B, C, A, D. The highest clamped index equals the shortened list's end, which is a
    // valid place to insert.
    list.insert(list.begin() + index, std::move(self));
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

// Hands ownership to the caller, who must keep the result or the object dies with it. The result
// is null when the object is not found in its list. scene_ is left as it was until AttachTo sets
// it.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    std::unique_ptr<SceneObject> self;
    if (parent_ || scene_) {
        auto& list = SiblingList();
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        if (it != list.end()) {
            self = std::move(*it);
            list.erase(it);
        }
    } else if (Engine* e = Engine::CurrentOrNull()) {
        self = e->Assets().ReleaseTemplate(*this);
    }
    parent_ = nullptr;
    return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void SceneObject::AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self, int index) {
    // Parent and scene come first because SiblingList chooses the list from them. A given parent's
    // scene overrides the scene argument.
    parent_ = parent;
    SetSceneRecursive(parent ? parent->scene_ : scene);
    if (!parent_ && !scene_) {
        // A root outside every scene is a template; the asset store keeps it.
        if (Engine* e = Engine::CurrentOrNull()) e->Assets().AdoptTemplate(std::move(self));
    } else {
        auto& list = SiblingList();
        // Any index outside the list means append.
        if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
        list.insert(list.begin() + index, std::move(self));
    }
    transform_.MarkDirty();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // A template root passed a null parent gets past this check, and is moved into the scene for
    // new objects below.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent an object under its own descendant", Name());
        return;
    }
    if (destroying_) return;
    // The world pose is read before detaching, while it still reflects the old parent.
    Vector3 worldPos = transform_.Position();
    Quaternion worldRot = transform_.Rotation();
    Vector3 worldScale = transform_.LossyScale();
    Scene* scene = parent ? parent->scene_ : scene_;
    if (!scene && !parent)
        if (Engine* e = Engine::CurrentOrNull()) scene = &e->SceneForNewObjects();
    auto self = DetachFromParent();
    if (!self) return;
    AttachTo(parent, scene, std::move(self));
    if (keepWorldPose) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        if (parent) {
            Vector3 ps = parent->GetTransform().LossyScale();
            // World scale 6 under a parent of scale 2 becomes local scale 3. An axis on which the
            // parent's scale is 0 gets 0 rather than a division by zero.
            transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                      ps.z != 0 ? worldScale.z / ps.z : 0});
        } else {
            transform_.SetLocalScale(worldScale);
        }
    }
    Lifecycle::RefreshActivation(*this);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
    c->owner_ = this;
    c->type_ = &type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // Announced last, when the component already has its owner and type and can be found in the
    // list.
    Lifecycle::ComponentAttached(ref);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& ref = *component;
    AttachComponent(std::move(component), type);
    return ref;
}

// Only transfers ownership, with no callbacks; a component that is not on this object gives
// nullptr.
std::unique_ptr<Component> SceneObject::DetachComponent(Component& c) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it == components_.end()) return nullptr;
    auto owned = std::move(*it);
    components_.erase(it);
    return owned;
}

Component* SceneObject::GetComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return components_[static_cast<size_t>(index)].get();
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument) {
    bool any = false;
    std::vector<Ref<Component>> comps;
    // Handlers may add or destroy components, so the loop runs over a snapshot of handles:
    // destroyed ones are skipped and newly added ones do not get this message. Children are not
    // addressed.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        if (!r || r->destroying_ || !r->Type().FindMethod(method)) continue;
        any = true;
        r->CallMethod(method, argument);
    }
    if (!any) Log::Warning("SendMessage " + std::string(method) + " has no receiver!", Name());
    return any;
}

}  // namespace engine
