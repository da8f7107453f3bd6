#pragma once
// A named object in a scene: tag, layer, active flag, a transform, an ordered list of
// components and an ordered list of child objects (sibling order). It owns its components
// and children; a scene owns its root objects. Hold scene objects through Ref<SceneObject>.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    /// A new empty, active root object in the active scene.
    static SceneObject& Create(std::string name = "New Object");
    /// A new object under `parent` (keeping a zero local pose).
    static SceneObject& Create(std::string name, SceneObject& parent);
    /// A new root outside every scene, as templates are built: nothing in it gets callbacks
    /// until it is instantiated into a scene. The engine's asset store keeps it.
    static SceneObject& CreateDetached(std::string name);

    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    std::string_view TypeName() const override { return "SceneObject"; }
    std::string_view FullTypeName() const override { return "engine::SceneObject"; }

    // ---- identity ----
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer index 0..31 (0 is the default layer).
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    /// Hidden objects are kept out of listings meant for people (editor-like tools, dumps).
    bool Hidden() const { return hidden_; }
    void SetHidden(bool h) { hidden_ = h; }

    // ---- activation ----
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself, with every ancestor active, in a loaded scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// Destroy was called and the end of the frame has not come yet; still live until then.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    // ---- hierarchy ----
    SceneObject* Parent() const { return parent_; }
    /// Topmost ancestor (itself for a root).
    SceneObject& Root();
    /// Moves under `parent` (nullptr: to the root of its scene) as the last sibling.
    /// With `keepWorldPose` the world pose stays, else the local pose does.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// Child in sibling order; nullptr out of range.
    SceneObject* GetChild(int index) const;
    /// Direct child by name, or a path of names "a/b/c"; nullptr when absent.
    SceneObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Moves to the end of its parent's (or scene's) children; later siblings draw on top.
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const SceneObject& ancestor) const;

    // ---- components ----
    /// Adds a component. On an object active in the hierarchy its OnCreate and OnEnable run
    /// before this returns; on an inactive one they wait for the first activation.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c), TypeOf<T>());
        return ref;
    }
    /// Adds a component made elsewhere (a factory choosing the type at run time).
    Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return *t;
        return AddComponent<T>();
    }
    /// This object or a descendant, depth-first pre-order; inactive objects only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitPreOrder(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object or the nearest ancestor carrying a T.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const;

    /// Calls a named method on every component of this object that has one; false if none had.
    bool SendMessage(std::string_view method, const Value& argument = {});

    /// Order of creation (earlier objects first in lookups).
    uint64_t CreationSerial() const { return serial_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Instantiator;
    friend class CloneBuilder;
    friend class Lifecycle;
    friend class Component;

    explicit SceneObject(std::string name);
    /// Clone constructor: identity from the clone scope, flags and local pose copied.
    SceneObject(const SceneObject& source);

    void AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type);
    std::unique_ptr<Component> DetachComponent(Component& c);
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    std::unique_ptr<SceneObject> DetachFromParent();
    void AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self, int index = -1);
    void SetSceneRecursive(Scene* scene);

    template <class F>
    bool VisitPreOrder(bool includeInactive, F&& f) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!f(*this)) return false;
        for (const auto& child : children_)
            if (!child->VisitPreOrder(includeInactive, f)) return false;
        return true;
    }

    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool hidden_ = false;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    uint64_t serial_ = 0;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
