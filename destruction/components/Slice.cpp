/*
 * Turns a world plane into the object's local space, has Fragmenter::Slice build the pieces from a
 * temporary template and then deactivates the object. Reslicing works through that template: it
 * carries a Slice with the shared options, the common root and a raised count.
 */
#include "destruction/components/Slice.h"

#include "destruction/components/Fragmenter.h"
#include "destruction/components/FragmentTemplate.h"
#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"

using engine::SceneObject;
using engine::Vector3;

void Slice::ComputeSlice(Vector3 sliceNormalWorld, Vector3 sliceOriginWorld) {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->SharedMesh()) return;
    // Set before the template is made, which copies it; pieces sliced later thus find a root and
    // create none.
    if (!fragmentRoot) fragmentRoot = engine::Ref<SceneObject>(&FragmentTemplate::CreateRoot(Owner(), "Slices"));
    SceneObject& sliceTemplate = CreateSliceTemplate();
    const Vector3 localNormal = LocalNormal(sliceNormalWorld);
    const Vector3 localOrigin = GetTransform().InverseTransformPoint(sliceOriginWorld);
    Fragmenter::Slice(Owner(), localNormal, localOrigin, *sliceOptions, sliceTemplate, *fragmentRoot);
    engine::Destroy(sliceTemplate);
    Owner().SetActive(false);
    callbackOptions->CallOnCompleted();
}

Vector3 Slice::LocalNormal(Vector3 worldNormal) const {
    const engine::Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    // An equal scale on all axes leaves the normal's direction alone, so undoing the rotation is
    // enough.
    if (s.x == s.y && s.y == s.z) return t.InverseTransformDirection(worldNormal);
    // A plane n.(w - o) = 0 in the world is (M^T n).(p - p0) = 0 in local space, M being the
    // local-to-world mapping; rotation alone would tilt the cut on a stretched object.
    const Vector3 turned = t.LocalToWorldMatrix().Transpose().MultiplyVector(worldNormal);
    // Unrotated at scale (2,1,1), normal (1,1,0) turns into (2,1,0), then shrinks to about
    // (1.26,0.63,0) to keep its length. A zero vector is returned as it is, avoiding a division by
    // zero.
    const float length = turned.Magnitude();
    return length > 0.0f ? turned * (worldNormal.Magnitude() / length) : turned;
}

SceneObject& Slice::CreateSliceTemplate() {
    SceneObject& shell = FragmentTemplate::CreateShell(Owner(), "Slice", sliceOptions->insideMaterial.Get());
    FragmentTemplate::AddBody(shell, Owner(), true);
    // With a limit of 2, objects at counts 0 and 1 give sliceable pieces and those at 2 do not:
    // three rounds of cuts in all.
    if (sliceOptions->enableReslicing && currentSliceCount < sliceOptions->maxResliceCount) {
        auto& copy = shell.AddComponent<Slice>();
        copy.sliceOptions = sliceOptions;
        copy.callbackOptions = callbackOptions;
        copy.currentSliceCount = currentSliceCount + 1;
        copy.fragmentRoot = fragmentRoot;
    }
    return shell;
}
