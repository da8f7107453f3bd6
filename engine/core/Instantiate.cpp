/*
 * Clones a tree in two passes and then brings it to life. The first pass reserves an anchor for
 * each node and component of the original, the second copies them, and the CloneScope that links
 * the two ends before the copy is renamed and attached. Activation comes last, so its callbacks
 * find a finished tree.
 */
#include "engine/core/Instantiate.h"

#include <memory>

#include "engine/core/CloneScope.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

void Reserve(CloneScope& scope, const SceneObject& node) {
    scope.Reserve(node);
    for (int i = 0; i < node.ComponentCount(); ++i) scope.Reserve(*node.GetComponentAt(i));
    for (int i = 0; i < node.ChildCount(); ++i) Reserve(scope, *node.GetChild(i));
}

}  // namespace

class CloneBuilder {
public:
    // Copies one node (identity, flags, local pose, components), then its children.
    static std::unique_ptr<SceneObject> Copy(const SceneObject& src) {
        std::unique_ptr<SceneObject> dst(new SceneObject(src));
        for (int i = 0; i < src.ComponentCount(); ++i) {
            const Component& c = *src.GetComponentAt(i);
            // Its anchor was reserved all the same, so a handle to it inside the clone ends on an
            // anchor with no target and reads as empty.
            if (c.destroying_) continue;
            if (!c.Type().clone) {
                Log::Error("Instantiate: the component " + std::string(c.TypeName()) + " cannot be copied and is left out",
                           src.Name());
                continue;
            }
            std::unique_ptr<Component> copy(c.Type().clone(c));
            copy->owner_ = dst.get();
            copy->type_ = &c.Type();
            dst->components_.push_back(std::move(copy));
        }
        for (int i = 0; i < src.ChildCount(); ++i) {
            const SceneObject& child = *src.GetChild(i);
            if (child.destroying_) continue;
            auto c = Copy(child);
            c->parent_ = dst.get();
            dst->children_.push_back(std::move(c));
        }
        return dst;
    }
};

SceneObject& Instantiator::Place(std::unique_ptr<SceneObject> root, SceneObject* parent, const Vector3* position,
                                 const Quaternion* rotation) {
    // Taken before the move below, which leaves root empty.
    SceneObject& ref = *root;
    Engine& e = Engine::Current();
    ref.AttachTo(parent, parent ? parent->GetScene() : &e.SceneForNewObjects(), std::move(root));
    // Only position is tested, so callers give both pointers or neither. The pose is set before
    // activation so that OnCreate and OnEnable already find it.
    if (position) ref.GetTransform().SetPositionAndRotation(*position, *rotation);
    Lifecycle::RefreshActivation(ref);
    return ref;
}

std::unique_ptr<SceneObject> Instantiator::CopyTree(const SceneObject& original) {
    std::unique_ptr<SceneObject> root;
    {
        CloneScope scope;
        // The whole tree is reserved before anything is copied, because a handle in the first node
        // may point to a component in the last one, whose copy does not exist yet.
        Reserve(scope, original);
        root = CloneBuilder::Copy(original);
    }
    root->SetName(original.Name() + " (Clone)");
    return root;
}

SceneObject& Instantiator::Clone(const SceneObject& original, SceneObject* parent) {
    return Place(CopyTree(original), parent, nullptr, nullptr);
}

SceneObject& Instantiator::Clone(const SceneObject& original, Vector3 position, Quaternion rotation,
                                 SceneObject* parent) {
    return Place(CopyTree(original), parent, &position, &rotation);
}

}  // namespace engine
