/*
 * Cuts a mesh into pieces and turns each piece into a scene object cloned from a template. The two
 * fracture variants keep pieces in a queue, cutting the oldest until there are enough; Slice makes
 * a single cut with a given plane. Both ways end in CreateFragment, which places, names and weighs
 * the clones and gives them their meshes. The source must outlive that step, because its mesh,
 * body and pose are read again for each piece.
 */
#include "destruction/components/Fragmenter.h"

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "destruction/components/MeshUtils.h"
#include "destruction/components/OwnedMesh.h"
#include "destruction/geometry/MeshSlicer.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextForm.h"
#include "engine/core/Engine.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"

using engine::Mesh;
using engine::MeshData;
using engine::SceneObject;
using engine::Vector3;

namespace {

using PieceQueue = std::deque<std::unique_ptr<FragmentData>>;

const Mesh* SourceMesh(const SceneObject& source) {
    const auto* filter = source.GetComponent<engine::MeshFilter>();
    const Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) engine::Log::Warning("Fragmenter: the object has no mesh to cut", source.Name());
    return mesh;
}

// A random cut normal: each enabled axis in [-1, 1] from the global stream, in the order x, y,
// z; disabled axes stay 0. Not normalised.
Vector3 RandomNormal(const FractureOptions& options) {
    Vector3 n;
    if (options.xAxis) n.x = engine::Random::Range(-1.0f, 1.0f);
    if (options.yAxis) n.y = engine::Random::Range(-1.0f, 1.0f);
    if (options.zAxis) n.z = engine::Random::Range(-1.0f, 1.0f);
    return n;
}

// Takes the oldest piece and cuts it through the centre of its box with a random plane.
void CutOldest(PieceQueue& queue, const FractureOptions& options, std::unique_ptr<FragmentData>& top,
               std::unique_ptr<FragmentData>& bottom) {
    // Cutting from the front while new halves go to the back keeps the sizes balanced: A becomes B
    // and C, then B is cut, then C, before any of their halves has its turn.
    std::unique_ptr<FragmentData> piece = std::move(queue.front());
    queue.pop_front();
    // The plane goes through the centre of these bounds, so they have to be computed before the
    // slice reads them.
    piece->CalculateBounds();
    const Vector3 normal = RandomNormal(options);
    MeshSlicer::Slice(*piece, normal, piece->Bounds.center, options.textureScale, options.textureOffset, top, bottom);
}

void CreateAll(const PieceQueue& queue, SceneObject& source, const FractureOptions& options,
               const SceneObject& fragmentTemplate, SceneObject& parent) {
    int32_t counter = 0;
    // One counter runs through all the pieces, so the names continue from piece to piece instead
    // of starting over.
    for (const auto& piece : queue)
        Fragmenter::CreateFragment(*piece, source, fragmentTemplate, parent, false, {},
                                   options.detectFloatingFragments, counter);
}

// Box volume per kilogram of the source: D = (S.z * (S.x * S.y)) / M. Nothing when the source
// has no body to read the mass from.
std::optional<float> VolumePerMass(const SceneObject& source, const Mesh& sourceMesh) {
    const auto* body = source.GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::Log::Warning("Fragmenter: the object has no rigid body; its fragments keep the template's mass",
                             source.Name());
        return std::nullopt;
    }
    // These are the bounds of the mesh itself, without the object's scale. The piece's box is
    // measured the same way, so the scale drops out of the mass.
    const Vector3 s = sourceMesh.GetBounds().Size();
    return (s.z * (s.x * s.y)) / body->Mass();
}

// Where the pieces go under `parent`: a fragment breaking again is itself a child of the
// parent, and its pieces take its place; a first-generation source is not, and the parent has
// its pose, so the pieces sit at the parent's origin.
void PlaceLikeSource(engine::Transform& piece, const SceneObject& source, const SceneObject& parent) {
    const engine::Transform& from = source.GetTransform();
    // This comparison works because later generations share one root: a fragment is its direct
    // child, while the object placed first stands beside it.
    if (source.Parent() == &parent) {
        piece.SetLocalPosition(from.LocalPosition());
        piece.SetLocalRotation(from.LocalRotation());
    } else {
        piece.SetLocalPosition(Vector3::Zero);
        piece.SetLocalRotation(engine::Quaternion::Identity);
    }
    piece.SetLocalScale(from.LocalScale());
}

}  // namespace

void Fragmenter::Fracture(SceneObject& sourceObject, const FractureOptions& options,
                          const SceneObject& fragmentTemplate, SceneObject& parent, bool /*saveToDisk*/,
                          std::string_view /*saveFolderPath*/) {
    const Mesh* mesh = SourceMesh(sourceObject);
    if (!mesh) return;
    PieceQueue queue;
    queue.push_back(std::make_unique<FragmentData>(*mesh, mesh->Name()));
    // Each pass removes one piece and adds two, so ten fragments take nine cuts. The lower bound
    // of 1 also matters for the cast: a negative count would become a huge unsigned number. With a
    // count of 1 nothing is cut and the whole mesh becomes the only fragment.
    while (queue.size() < static_cast<size_t>(std::max(options.fragmentCount, 1))) {
        std::unique_ptr<FragmentData> top, bottom;
        CutOldest(queue, options, top, bottom);
        queue.push_back(std::move(top));
        queue.push_back(std::move(bottom));
    }
    CreateAll(queue, sourceObject, options, fragmentTemplate, parent);
}

// The options are taken by value and the objects as references that can be tested, because the
// routine goes on after its caller has returned and the objects may vanish between frames.
engine::Routine Fragmenter::FractureAsync(engine::Ref<SceneObject> sourceObject, FractureOptions options,
                                          engine::Ref<SceneObject> fragmentTemplate, engine::Ref<SceneObject> parent,
                                          std::function<void()> onCompletion) {
    if (!sourceObject) co_return;
    // The source mesh is only read before the first wait; from then on the routine works on the
    // queue's own pieces.
    const Mesh* mesh = SourceMesh(*sourceObject);
    if (!mesh) co_return;
    PieceQueue queue;
    queue.push_back(std::make_unique<FragmentData>(*mesh, mesh->Name()));
    while (queue.size() < static_cast<size_t>(std::max(options.fragmentCount, 1))) {
        std::unique_ptr<FragmentData> top, bottom;
        CutOldest(queue, options, top, bottom);
        co_await engine::WaitFrame{};
        // Others run during the wait, so this test must follow each resumption, before the objects
        // are used again.
        if (!sourceObject || !fragmentTemplate || !parent) {
            engine::Log::Warning("Fragmenter: the object, its fragment template or the fragments' parent was destroyed "
                                 "while it was being cut; no fragments were made");
            co_return;
        }
        queue.push_back(std::move(top));
        queue.push_back(std::move(bottom));
    }
    // With a fragment count of 1 the loop never runs, and neither does its test, so the template
    // and parent are tested here too.
    if (!fragmentTemplate || !parent) co_return;
    // The clones are all made in one go, without a wait between them, so no frame shows half a set
    // of fragments. The completion call comes after, as it removes the template.
    CreateAll(queue, *sourceObject, options, *fragmentTemplate, *parent);
    if (onCompletion) onCompletion();
}

void Fragmenter::Slice(SceneObject& sourceObject, Vector3 sliceNormal, Vector3 sliceOrigin,
                       const SliceOptions& options, const SceneObject& fragmentTemplate, SceneObject& parent) {
    const Mesh* mesh = SourceMesh(sourceObject);
    if (!mesh) return;
    const FragmentData piece(*mesh, mesh->Name());
    std::unique_ptr<FragmentData> top, bottom;
    MeshSlicer::Slice(piece, sliceNormal, sliceOrigin, options.textureScale, options.textureOffset, top, bottom);
    // The counter is shared by both halves. A half without triangles takes no number, so if the
    // top is empty the bottom becomes Fragment0.
    int32_t counter = 0;
    CreateFragment(*top, sourceObject, fragmentTemplate, parent, false, {}, options.detectFloatingFragments, counter);
    CreateFragment(*bottom, sourceObject, fragmentTemplate, parent, false, {}, options.detectFloatingFragments,
                   counter);
}

void Fragmenter::CreateFragment(const FragmentData& fragmentMeshData, SceneObject& sourceObject,
                                const SceneObject& fragmentTemplate, SceneObject& parent, bool /*saveToDisk*/,
                                std::string_view /*saveFolderPath*/, bool detectFloatingFragments, int32_t& i) {
    if (fragmentMeshData.triangleCount() == 0) return;
    const Mesh* sourceMesh = SourceMesh(sourceObject);
    if (!sourceMesh) return;

    std::unique_ptr<MeshData> whole = fragmentMeshData.ToMesh();
    // The size must be taken here: the next step either splits the mesh into parts or moves it
    // away.
    const Vector3 p = whole->GetBounds().Size();
    std::vector<MeshData> parts;
    if (detectFloatingFragments) {
        parts = MeshUtils::FindDisconnectedMeshes(*whole);
    } else {
        parts.push_back(std::move(*whole));
    }

    // Every part of a piece weighs what the whole piece's box would.
    const std::optional<float> volumePerMass = VolumePerMass(sourceObject, *sourceMesh);
    engine::AssetStore& assets = engine::Engine::Current().Assets();
    for (MeshData& part : parts) {
        // Each connected part becomes an object of its own, so one piece can yield several clones.
        SceneObject& clone = engine::Instantiate(fragmentTemplate, &parent);
        clone.SetName(engine::Format("Fragment{0}", i));
        PlaceLikeSource(clone.GetTransform(), sourceObject, parent);

        // Each clone gets a mesh of its own under a fresh identifier. The part is moved into it
        // and must not be read afterwards.
        Mesh& mesh = assets.Create<Mesh>(engine::Guid::NewText(), std::move(part));
        auto& owned = clone.AddComponent<OwnedMesh>();
        owned.Own(mesh);
        if (auto* filter = clone.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(&mesh);
        if (auto* collider = clone.GetComponent<engine::MeshCollider>()) {
            // The physics module wraps its hull around a bounded number of the mesh's points.
            collider->SetConvex(true);
            collider->SetSharedMesh(&mesh);
        }
        if (auto* body = clone.GetComponent<engine::Rigidbody>(); body && volumePerMass)
            body->SetMass((p.z * (p.x * p.y)) / *volumePerMass);
        // Counting here, per object made, keeps the names unique even when a piece falls into
        // several parts.
        ++i;
    }
}
