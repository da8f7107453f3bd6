#pragma once
// Destruction suites: a fresh engine with physics and input per test, frames of exactly one
// fixed step, breakable objects built from plain meshes, and readers for fragment sets.

#include <memory>
#include <string>
#include <vector>

#include "destruction/geometry/FragmentData.h"
#include "engine/core/SceneObject.h"
#include "engine/mesh/MeshData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "tests/support/StandardEngineFixture.h"

namespace destruction_test {

/// A component with no behaviour of its own, to run routines on.
class Host : public engine::Component {};

class DestructionFixture : public testing_support::StandardEngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    DestructionFixture();
    /// Frames of one fixed step each.
    void Steps(int count) { Step(count, kStep); }

    /// An object carrying `mesh` (as a new asset), a renderer, a box collider around the mesh
    /// and, with `mass` > 0, a rigid body.
    engine::SceneObject& MeshObject(const std::string& name, const engine::MeshData& mesh,
                                    engine::Vector3 position = engine::Vector3::Zero, float mass = 1.0f);
    /// A static 40 x 1 x 40 slab whose top face is at y = 0.
    engine::SceneObject& Ground();

    engine::PhysicsWorld* physics = nullptr;
};

/// The shared mesh of an object's filter.
const engine::Mesh& MeshOf(const engine::SceneObject& object);
/// Direct children of `root`, in order.
std::vector<engine::SceneObject*> ChildrenOf(const engine::SceneObject& root);
/// Names of the direct children of `root`.
std::vector<std::string> ChildNames(const engine::SceneObject& root);
/// World-space positions of the vertices of an object's mesh.
std::vector<engine::Vector3> WorldVertices(const engine::SceneObject& object);

/// "" when the mesh's surface is closed (positions within 1e-5 merged, collapsed triangles
/// dropped, every edge used once in each direction), else what is open; `volume` its signed
/// volume.
std::string ClosedProblem(const engine::MeshData& mesh, double* volume = nullptr);

/// A U: a 3 x 3 block with a 1 x 2 notch cut from the middle of its top (arms x in [0, 1]
/// and [2, 3], y in [1, 3]), 1 deep in z; one closed surface, flat faces, outward winding.
engine::MeshData UShape();

}  // namespace destruction_test
