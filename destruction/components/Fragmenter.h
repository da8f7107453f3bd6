#pragma once
// Turns a scene object with a mesh into fragment objects. Fracture cuts the mesh again and
// again with random planes through the middle of the current pieces (oldest piece first, so
// the cuts go breadth first) until the requested number of pieces exists; FractureAsync does
// one cut per frame; Slice makes one cut with a given plane. Each finished piece becomes a
// clone of the fragment template under `parent`, named "Fragment{n}", with its own mesh
// (named by a fresh GUID), a convex mesh collider of that mesh and a mass proportional to its
// box. The meshes go with
// the fragment's object (OwnedMesh). With floating-fragment detection on, a piece that fell apart becomes one object per
// connected part.
//
// The source needs a mesh filter with a shared mesh and a rigid body (its mass is read); the
// template a mesh filter, mesh renderer, mesh collider and rigid body. The pieces sit where
// the source sits: at the parent's origin, which has the source's pose (the first
// generation), or at the source's own place when the source is itself a fragment under
// `parent` breaking again.
//
// Fragments are never written to disk: the saving switch and folder are accepted and ignored.

#include <cstdint>
#include <functional>
#include <string_view>

#include "destruction/components/FractureOptions.h"
#include "destruction/geometry/FragmentData.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class Fragmenter {
public:
    /// Cuts `sourceObject`'s shared mesh into `options.fragmentCount` pieces (k - 1 cuts for
    /// k >= 2, none for 1 or less) and creates their objects now.
    static void Fracture(engine::SceneObject& sourceObject, const FractureOptions& options,
                         const engine::SceneObject& fragmentTemplate, engine::SceneObject& parent, bool saveToDisk,
                         std::string_view saveFolderPath);

    /// The same, one cut per frame: start it with Component::StartRoutine. Every object is
    /// created in the routine's last frame, then `onCompletion` (when given) runs once. A
    /// source, template or parent destroyed on the way ends the routine with a warning and
    /// without objects.
    static engine::Routine FractureAsync(engine::Ref<engine::SceneObject> sourceObject, FractureOptions options,
                                         engine::Ref<engine::SceneObject> fragmentTemplate,
                                         engine::Ref<engine::SceneObject> parent, std::function<void()> onCompletion);

    /// One cut through `sliceOrigin` with normal `sliceNormal` (the source mesh's local
    /// space); the upper piece's objects come first.
    static void Slice(engine::SceneObject& sourceObject, engine::Vector3 sliceNormal, engine::Vector3 sliceOrigin,
                      const SliceOptions& options, const engine::SceneObject& fragmentTemplate,
                      engine::SceneObject& parent);

    /// Objects for one piece: none when it has no triangles, one per connected part with
    /// `detectFloatingFragments`, else one. `i` numbers their names and counts them.
    static void CreateFragment(const FragmentData& fragmentMeshData, engine::SceneObject& sourceObject,
                               const engine::SceneObject& fragmentTemplate, engine::SceneObject& parent,
                               bool saveToDisk, std::string_view saveFolderPath, bool detectFloatingFragments,
                               int32_t& i);
};
