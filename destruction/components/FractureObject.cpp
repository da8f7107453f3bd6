/*
 * Prepares a prop that was cut in advance and swaps it for its chunks when it is hit hard enough.
 * InitFracture gives the chunks bodies, joints and neighbour lists while they are active, then
 * hides them. OnCollisionEnter only estimates: it stores the normal, impulse and force in fields,
 * which OnCollisionStay compares with the threshold and passes to ActivateFracture. Afterwards the
 * events subscribed to during preparation bring chunk breaks and lost joints back here for effects
 * and list upkeep.
 */
#include "destruction/components/FractureObject.h"

#include "destruction/components/ChunkRuntimeInfo.h"
#include "destruction/components/JointMonitor.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using engine::Rigidbody;
using engine::SceneObject;
using engine::Vector3;

void FractureObject::InitFracture() {
    if (auto* body = GetComponent<Rigidbody>()) body->SetMass(mass);
    const std::vector<ChunkRuntimeInfo*> chunks = Owner().GetComponentsInChildren<ChunkRuntimeInfo>(true);
    if (chunks.empty()) {
        engine::Log::Warning("FractureObject: no chunks below the object; it cannot break", Owner().Name());
        // Nothing can be prepared without chunks, yet the flag is set, since preparation is over
        // either way. Returning here also keeps the division below away from a count of zero.
        fractureInitialized = true;
        return;
    }
    // Every chunk gets its body before any joint is made, so a joint always ties two chunks'
    // own bodies, never a chunk to the intact body or to the world.
    const float chunkMass = mass / static_cast<float>(chunks.size());
    // With the default 100 kg and 20 chunks, each body gets 5 kg, whatever the size of the chunk.
    for (ChunkRuntimeInfo* chunk : chunks) {
        chunk->onFracture.Add(this, &FractureObject::OnFracture);
        chunk->Owner().GetOrAddComponent<Rigidbody>().SetMass(chunkMass);
        chunk->Owner().AddComponent<JointMonitor>().onJointRemove.Add(this, &FractureObject::OnJointRemove);
    }
    // A chunk leaves the overlap queries once its turn is over, so each neighbouring pair is
    // found once, by the chunk that comes first.
    for (ChunkRuntimeInfo* chunk : chunks) {
        // The order matters: a chunk must still be active while it looks for neighbours, and is
        // hidden before the next one searches, so that a pair A and B is handled by A alone.
        ConnectNeighbours(*chunk);
        chunk->Init();
        chunk->Owner().SetActive(false);
    }
    fractureInitialized = true;
}

void FractureObject::ConnectNeighbours(ChunkRuntimeInfo& chunk) {
    const auto* renderer = chunk.GetComponent<engine::MeshRenderer>();
    auto* own = chunk.GetComponent<Rigidbody>();
    if (!renderer || !own) {
        engine::Log::Warning("FractureObject: a chunk without a mesh renderer cannot find its neighbours",
                             chunk.Owner().Name());
        return;
    }
    const engine::Bounds box = renderer->GetBounds();
    const Vector3 c = box.center;
    const Vector3 e = box.extents;
    // The box is enlarged by a tenth so that neighbours which merely touch, or stand a hair apart,
    // are still found: half extents of 0.5 search out to 0.55 from the centre.
    for (engine::Collider* collider : engine::Physics::OverlapBox(c, e * 1.1f)) {
        SceneObject& node = collider->Owner();
        // The query returns whatever lies in the box, including the intact object's own colliders
        // and the scenery; only direct children of this object count as neighbours.
        if (node.Parent() != &Owner()) continue;
        auto* r = node.GetComponent<Rigidbody>();
        const auto* otherRenderer = node.GetComponent<engine::MeshRenderer>();
        const Vector3 d = (otherRenderer ? otherRenderer->GetBounds().center : node.GetTransform().Position()) - c;
        bool joined = false;
        // A neighbour that already holds a joint to this chunk's body is still listed below, but
        // gets no second joint.
        for (const engine::FixedJoint* joint : node.GetComponents<engine::FixedJoint>())
            joined = joined || joint->ConnectedBody() == own;

        // Directions are tried in a fixed order, so a neighbour lands in one list only. Forward
        // and backward need the centre to lie within this box in x and y. With extents of 0.5, an
        // offset of (0, 0, 1) is forward, while (1, 0, 1) fails the x test, passes no y test and
        // ends up right. An offset of (1, 1, 0) is top, because y is tested before x.
        const bool inside = std::fabs(d.x) < e.x && std::fabs(d.y) < e.y;
        std::vector<engine::Ref<Rigidbody>>* list = nullptr;
        if (d.z > e.z && inside)
            list = &chunk.forwardConnections;
        else if (d.z < -e.z && inside)
            list = &chunk.backwardConnections;
        else if (d.y > e.y)
            list = &chunk.topConnections;
        else if (d.y < -e.y)
            list = &chunk.bottomConnections;
        else if (d.x < -e.x)
            list = &chunk.leftConnections;
        else if (d.x > e.x)
            list = &chunk.rightConnections;
        if (!list) continue;  // the chunk itself, or one sharing its centre

        list->emplace_back(r);
        if (!joined) {
            auto& joint = chunk.Owner().AddComponent<engine::FixedJoint>();
            joint.SetConnectedBody(r);
            joint.SetBreakForce(jointBreakForce * 0.5f);
        }
    }
}

void FractureObject::OnCollisionEnter(const engine::Collision& collision) {
    // The sum starts afresh at each collision begin; only its direction is used below, so the
    // number of contacts does not scale the force.
    normal = Vector3::Zero;
    for (const engine::ContactPoint& contact : collision.contacts) normal += contact.normal;

    const SceneObject* other = collision.GetObject();
    const auto* otherProp = other ? other->GetComponent<FractureObject>() : nullptr;
    Rigidbody* otherBody = collision.GetRigidbody();
    // The mass comes from whatever hit the prop: another prop's configured mass first, then the
    // other body's mass, and this prop's own mass when neither is there, as with static ground.
    // Only the middle case records the velocity that OnCollisionStay gives back.
    if (otherProp) {
        impulse = collision.relativeVelocity * otherProp->mass;
    } else if (otherBody && GetComponent<Rigidbody>()) {
        impulse = collision.relativeVelocity * otherBody->Mass();
        preservedCollidedObjectVelocity = otherBody->Velocity();
        hasPreservedCollidedObjectVelocity = true;
    } else {
        impulse = collision.relativeVelocity * mass;
    }
    // The dot product of the two directions is the cosine of the angle between them, so a glancing
    // hit counts for less. An impulse of length 10 at 60 degrees to the normal gives a force of 5;
    // the sign is lost in the magnitude.
    const float d = Vector3::Dot(impulse.Normalized(), normal.Normalized());
    force = (impulse * d).Magnitude();
}

void FractureObject::OnCollisionStay(const engine::Collision& collision) {
    // The force was estimated when the collision began and is not recomputed while contact lasts.
    // A force equal to the threshold breaks the prop.
    if (force < jointBreakForce) return;
    // ActivateFracture takes its push points from this field, so the contacts must be stored
    // before the call.
    contactPoints = collision.contacts;
    ActivateFracture(impulse);
    PlayBreakSound();
    if (Rigidbody* otherBody = collision.GetRigidbody(); otherBody && hasPreservedCollidedObjectVelocity)
        otherBody->SetVelocity(preservedCollidedObjectVelocity);
}

void FractureObject::ActivateFracture(Vector3 pushImpulse) {
    // The intact body is destroyed at the end of the frame; its colliders and body leave the
    // world now, so no further step of this frame pushes the chunks out of the intact shape or
    // breaks the prop a second time.
    SceneObject& self = Owner();
    for (engine::Collider* collider : self.GetComponents<engine::Collider>()) {
        collider->SetEnabled(false);
        engine::Destroy(collider);
    }
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetEnabled(false);
        engine::Destroy(body);
    }
    engine::Destroy(GetComponent<engine::MeshFilter>());
    engine::Destroy(GetComponent<engine::MeshRenderer>());
    engine::Destroy(GetComponent<engine::ConstantForce>());

    // The chunks were hidden by InitFracture, so the search has to include inactive objects. They
    // are shown before the push below, because the overlap query would not find them otherwise.
    const std::vector<ChunkRuntimeInfo*> chunks = self.GetComponentsInChildren<ChunkRuntimeInfo>(true);
    for (ChunkRuntimeInfo* chunk : chunks) {
        chunk->Owner().SetActive(true);
        if (auto* renderer = chunk->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(true);
    }
    // The push is applied once per contact and collider found, so a chunk within reach of two
    // contacts receives the impulse twice, once at each point.
    for (const engine::ContactPoint& contact : contactPoints)
        for (engine::Collider* collider : engine::Physics::OverlapSphere(contact.point, kPushRadius))
            if (collider->Owner().Parent() == &self)
                if (Rigidbody* body = collider->AttachedRigidbody())
                    body->AddForceAtPosition(pushImpulse, contact.point, engine::ForceMode::Force);

    const int layer = engine::Layers::NameToLayer(kFractureLayer);
    // A negative index means the name is unknown. The prop still breaks then; only the layer
    // change is left out.
    if (layer < 0) {
        engine::Log::Error("FractureObject: there is no layer named \"Fracture\"; the chunks keep their layer",
                           self.Name());
    } else {
        for (ChunkRuntimeInfo* chunk : chunks) chunk->Owner().SetLayer(layer);
    }
    fractureActivated = true;
}

void FractureObject::PlayBreakSound() {
    engine::AudioClip* clip = onBreakSound.Get();
    if (!clip) return;
    if (auto* source = GetComponent<engine::AudioSource>())
        source->PlayOneShot(*clip);
    else
        engine::AudioSource::PlayClipAtPoint(*clip, GetTransform().Position());
}

void FractureObject::OnFracture(ChunkRuntimeInfo& chunk) {
    const Vector3 at = chunk.GetTransform().Position();
    if (const SceneObject* effect = onFractureVFX.Get()) engine::Instantiate(*effect, at, engine::Quaternion::Identity);
    if (engine::AudioClip* clip = onFractureSound.Get()) engine::AudioSource::PlayClipAtPoint(*clip, at);
}

void FractureObject::OnJointRemove(Rigidbody* body) {
    // The search leaves out inactive chunks, so hidden ones keep their lists untouched.
    for (ChunkRuntimeInfo* chunk : Owner().GetComponentsInChildren<ChunkRuntimeInfo>()) chunk->OnJointRemove(body);
}
