/*
 * Turns a chunk from a buried, inert piece into a loose body as its neighbours and joints
 * disappear. Init must run first: without the body it looks up, OnUpdate does nothing.
 * OnJointRemove thins the direction lists, and the next OnUpdate reads them to choose between
 * kinematic and dynamic.
 */
#include "destruction/components/ChunkRuntimeInfo.h"

#include <algorithm>

#include "destruction/components/FractureObject.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Layers.h"

void ChunkRuntimeInfo::Init() {
    SwitchColliders(collidersEnabled);
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    const engine::SceneObject* parent = Owner().Parent();
    fractureObject = engine::Ref<FractureObject>(parent ? parent->GetComponent<FractureObject>() : nullptr);
}

void ChunkRuntimeInfo::SwitchColliders(bool enabled) {
    // OnUpdate calls this every frame; only a change walks the colliders.
    if (enabled == collidersEnabled) return;
    for (engine::Collider* collider : Owner().GetComponents<engine::Collider>()) collider->SetEnabled(enabled);
    collidersEnabled = enabled;
}

bool ChunkRuntimeInfo::IsSurrounded() const {
    return !topConnections.empty() && !bottomConnections.empty() && !forwardConnections.empty() &&
           !backwardConnections.empty() && !leftConnections.empty() && !rightConnections.empty();
}

void ChunkRuntimeInfo::OnUpdate() {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const bool surrounded = IsSurrounded();
    // One empty side is enough: a chunk that loses its last left neighbour turns dynamic with
    // colliders on, though its joints may still hold it.
    body->SetKinematic(surrounded);
    SwitchColliders(!surrounded);
    if (!GetComponent<engine::FixedJoint>() && !isBrokenOff_) {
        body->SetKinematic(false);
        Owner().SetLayer(engine::Layers::kDefault);
        // Set before the event, so that handlers already see isBrokenOff() as true.
        isBrokenOff_ = true;
        onFracture.Invoke(*this);
    }
}

void ChunkRuntimeInfo::OnJointRemove(engine::Rigidbody* connectedBody) {
    const engine::Ref<engine::Rigidbody> gone(connectedBody);
    for (auto* list : {&topConnections, &bottomConnections, &forwardConnections, &backwardConnections,
                       &leftConnections, &rightConnections}) {
        auto it = std::find(list->begin(), list->end(), gone);
        if (it != list->end()) list->erase(it);
    }
    if (engine::Rigidbody* body = rigidbody.Get()) body->ResetCenterOfMass();
}
