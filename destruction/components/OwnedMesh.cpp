/*
 * Both methods test each reference first, so a mesh that is already gone is neither counted nor
 * destroyed again.
 */
#include "destruction/components/OwnedMesh.h"

#include "engine/core/Objects.h"

int OwnedMesh::Count() const {
    int n = 0;
    for (const auto& mesh : meshes_.value) n += mesh ? 1 : 0;
    return n;
}

void OwnedMesh::OnDestroy() {
    for (const auto& mesh : meshes_.value)
        if (engine::Mesh* m = mesh.Get()) engine::Destroy(*m);
}
