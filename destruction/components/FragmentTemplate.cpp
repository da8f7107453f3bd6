/*
 * Builds the two kinds of object that the breaking components need before any piece exists: a root
 * placed like the source, and a detached template that pieces are cloned from. CreateShell comes
 * first and AddBody adds to its result. Neither sets a mesh or a mass, since both depend on the
 * single piece and are filled in on the clone.
 */
#include "destruction/components/FragmentTemplate.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::SceneObject;

SceneObject& FragmentTemplate::CreateRoot(const SceneObject& source, std::string_view suffix) {
    std::string name = source.Name() + std::string(suffix);
    SceneObject& root = source.Parent() ? SceneObject::Create(std::move(name), *source.Parent())
                                        : SceneObject::Create(std::move(name));
    const engine::Transform& from = source.GetTransform();
    root.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
    // The root sits under the same parent as the source, so with unit scale here a piece only
    // needs the source's local scale to appear at the same size.
    root.GetTransform().SetLocalScale(engine::Vector3::One);
    return root;
}

SceneObject& FragmentTemplate::CreateShell(const SceneObject& source, std::string name,
                                           engine::Material* insideMaterial) {
    SceneObject& shell = SceneObject::CreateDetached(std::move(name));
    shell.SetTag(source.Tag());
    shell.AddComponent<engine::MeshFilter>();
    const auto* sourceRenderer = source.GetComponent<engine::MeshRenderer>();
    // The order of the materials is fixed: the outer surface first, the cut faces second. Without
    // a source renderer the first slot is null.
    shell.AddComponent<engine::MeshRenderer>().SetSharedMaterials(
        {sourceRenderer ? sourceRenderer->SharedMaterial() : nullptr, insideMaterial});
    auto& collider = shell.AddComponent<engine::MeshCollider>();
    collider.SetConvex(true);
    if (const auto* sourceCollider = source.GetComponent<engine::Collider>()) {
        collider.SetMaterial(sourceCollider->GetMaterial());
        collider.SetTrigger(sourceCollider->IsTrigger());
    }
    return shell;
}

engine::Rigidbody& FragmentTemplate::AddBody(SceneObject& shell, const SceneObject& source, bool withMotion) {
    auto& body = shell.AddComponent<engine::Rigidbody>();
    // A source without a body still yields a body here, left at its defaults.
    if (const auto* from = source.GetComponent<engine::Rigidbody>()) {
        if (withMotion) {
            body.SetVelocity(from->Velocity());
            body.SetAngularVelocity(from->AngularVelocity());
        }
        body.SetDrag(from->Drag());
        body.SetAngularDrag(from->AngularDrag());
        body.SetUseGravity(from->UseGravity());
    }
    return body;
}

void FragmentTemplate::WarnIfParentScaleNotUniform(const SceneObject& source) {
    const SceneObject* parent = source.Parent();
    if (!parent) return;
    const engine::Vector3 s = parent->GetTransform().LocalScale();
    // The comparison is exact, so a scale of (1, 1, 1.0001) already warns. Only the direct parent
    // is examined, not the ones above it.
    if (s.y != s.z || s.x != s.z || s.x != s.y)
        engine::Log::Warning(
            "Warning: Parent transform of fractured object must be uniformly scaled in all axes or fragments will "
            "not render correctly.",
            source.Name());
}
