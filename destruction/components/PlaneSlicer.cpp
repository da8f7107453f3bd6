/*
 * Steers a cutting plane, previews its cut on highlighted objects and hands the real cut to
 * Slice::ComputeSlice. The trigger callbacks only write the plane into the material of the object
 * touched; the slicing itself finds its targets with a separate box cast, so an object need not be
 * highlighted to be cut. Preview and cut both take the transform's up direction as normal and its
 * position as origin.
 */
#include "destruction/components/PlaneSlicer.h"

#include "destruction/components/Slice.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Vector3;
using engine::Vector4;

namespace {

// The instance material of `object`'s renderer when it is a highlight material, else nullptr.
engine::Material* HighlightOf(engine::SceneObject& object) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer) return nullptr;
    engine::Material* material = renderer->GetMaterial();
    if (!material || !material->Name().starts_with(PlaneSlicer::kHighlightPrefix)) return nullptr;
    return material;
}

const Vector4 kOutOfReach{engine::Mathf::Infinity, engine::Mathf::Infinity, engine::Mathf::Infinity, 0.0f};

}  // namespace

// Written again on every call, so the preview follows the plane while it turns or moves.
void PlaneSlicer::OnTriggerStay(engine::Collider& other) {
    if (engine::Material* material = HighlightOf(other.Owner())) {
        const Vector3 up = GetTransform().Up();
        const Vector3 origin = GetTransform().Position();
        material->SetVector(kCutPlaneNormal, Vector4(up.x, up.y, up.z, 0.0f));
        material->SetVector(kCutPlaneOrigin, Vector4(origin.x, origin.y, origin.z, 0.0f));
    }
}

void PlaneSlicer::OnTriggerExit(engine::Collider& other) {
    if (engine::Material* material = HighlightOf(other.Owner())) material->SetVector(kCutPlaneOrigin, kOutOfReach);
}

void PlaneSlicer::OnUpdate() {
    // Q and E are tested separately, so holding both turns the plane forth and back by the same
    // angle.
    if (engine::Input::GetKey(engine::KeyCode::Q))
        GetTransform().Rotate(Vector3::Forward, RotationSensitivity, engine::Transform::Space::Self);
    if (engine::Input::GetKey(engine::KeyCode::E))
        GetTransform().Rotate(Vector3::Forward, -RotationSensitivity, engine::Transform::Space::Self);
    if (engine::Input::GetKeyDown(engine::KeyCode::LeftShift)) SliceWhatIsInFront();
}

void PlaneSlicer::SliceWhatIsInFront() {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) {
        engine::Log::Warning("PlaneSlicer: no mesh gives the size of the cutting plane", Owner().Name());
        return;
    }
    const engine::Transform& t = GetTransform();
    // Half the mesh's size, scaled per axis: an extent of 0.5 at scale 4 gives 2.
    const Vector3 halfExtents = Vector3::Scale(filter->SharedMesh()->GetBounds().extents, t.LocalScale());
    // Normal and origin are taken once, so all targets are cut by the same plane whatever their
    // completion callbacks do.
    const Vector3 up = t.Up();
    const Vector3 origin = t.Position();
    // The box starts centred on the plane object and travels half its own depth: with
    // halfExtents.z = 1 it covers -1 to 2 along the forward axis.
    const auto hits = engine::Physics::BoxCastAll(origin, halfExtents, t.Forward(), t.Rotation(), halfExtents.z);
    // Collect first: slicing adds pieces to the world while the hits are walked.
    std::vector<engine::Ref<Slice>> targets;
    for (const engine::RaycastHit& hit : hits)
        if (engine::SceneObject* object = hit.GetObject())
            if (auto* slice = object->GetComponent<Slice>()) targets.emplace_back(slice);
    for (auto& target : targets) {
        // Slicing one target runs callbacks that may remove or deactivate another, so each is
        // checked again on its turn. An object collected twice is inactive by its second turn if
        // the first one cut it.
        Slice* slice = target.Get();
        if (!slice || !slice->Owner().ActiveInHierarchy()) continue;
        if (auto* renderer = slice->GetComponent<engine::MeshRenderer>())
            if (engine::Material* material = renderer->GetMaterial()) material->SetVector(kCutPlaneOrigin, kOutOfReach);
        slice->ComputeSlice(up, origin);
    }
}
