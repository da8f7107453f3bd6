#pragma once
// One pre-cut piece ("chunk") of a FractureObject: a child object with its own mesh renderer
// and collider. At start-up the FractureObject gives it a rigid body and fixed joints to the
// neighbours it found, sorted into six lists by direction. Once the prop breaks, the chunk is
// kinematic with its colliders off while it has neighbours on all six sides; when its own
// joints are all gone it has broken off: it becomes a free body on the default layer and
// announces itself once through onFracture.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class FractureObject;

class ChunkRuntimeInfo : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> topConnections;
    std::vector<engine::Ref<engine::Rigidbody>> bottomConnections;
    std::vector<engine::Ref<engine::Rigidbody>> forwardConnections;
    std::vector<engine::Ref<engine::Rigidbody>> backwardConnections;
    std::vector<engine::Ref<engine::Rigidbody>> leftConnections;
    std::vector<engine::Ref<engine::Rigidbody>> rightConnections;
    bool collidersEnabled = true;
    engine::Ref<engine::Rigidbody> rigidbody;         ///< the chunk's own body, set by Init
    engine::Ref<FractureObject> fractureObject;       ///< the prop on the parent, set by Init
    /// Raised once, when the chunk breaks off.
    engine::Event<ChunkRuntimeInfo&> onFracture;

    bool isBrokenOff() const { return isBrokenOff_; }

    /// Takes up the body and the prop the FractureObject prepared.
    void Init();
    /// Switches every collider of the chunk's object; nothing when already so.
    void SwitchColliders(bool enabled);
    /// Forgets a neighbour (first occurrence in each list) and recomputes the centre of mass.
    void OnJointRemove(engine::Rigidbody* connectedBody);
    /// All six neighbour lists hold someone.
    bool IsSurrounded() const;

    void OnUpdate() override;

private:
    bool isBrokenOff_ = false;
};
