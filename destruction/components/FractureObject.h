#pragma once
// A prop cut into chunks in advance: the intact object carries this component and its
// chunks as children (each with a ChunkRuntimeInfo, a mesh renderer and a collider).
//
// When it first runs, every chunk gets a rigid body (an equal share of `mass`), then each
// chunk in turn is glued with breakable fixed joints (half of `jointBreakForce`) to the
// neighbours its box overlaps, sorted by direction, and hidden; so every neighbouring pair is
// joined once, from the chunk that comes first.
//
// A collision with an estimated force at or above `jointBreakForce` breaks the prop while
// the contact lasts: the intact body is dismantled, the chunks are shown on the "Fracture"
// layer and pushed at the contact points (only those within 0.3 m of one), and a body that
// hit it keeps the velocity it came with. From then on the joints break under load; a chunk
// that broke off plays the effect and the sound at its place.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"

class ChunkRuntimeInfo;

class FractureObject : public engine::Component {
public:
    /// Name of the physics layer the chunks move to when the prop breaks.
    static constexpr std::string_view kFractureLayer = "Fracture";
    /// Metres around a contact point within which chunks are pushed.
    static constexpr float kPushRadius = 0.3f;

    float mass = 100.0f;            ///< kilograms of the intact body, shared equally by the chunks
    float jointBreakForce = 0.0f;   ///< impact force that breaks the prop; joints break at half of it
    engine::Ref<engine::AudioClip> onFractureSound;  ///< played where a chunk breaks off
    engine::Ref<engine::SceneObject> onFractureVFX;  ///< cloned where a chunk breaks off
    engine::Ref<engine::AudioClip> onBreakSound;     ///< played when the prop breaks
    bool fractureInitialized = false;
    bool fractureActivated = false;
    std::vector<engine::ContactPoint> contactPoints;  ///< contacts of the breaking collision
    engine::Vector3 normal;   ///< sum of the contact normals at the last collision begin
    engine::Vector3 impulse;  ///< impulse estimated at the last collision begin
    bool hasPreservedCollidedObjectVelocity = false;
    engine::Vector3 preservedCollidedObjectVelocity = engine::Vector3::PositiveInfinity;
    float force = 0.0f;  ///< impact force along the contact normal

    /// Prepares the chunks (bodies, joints, neighbour lists) and hides them.
    void InitFracture();
    /// Dismantles the intact body, shows the chunks and pushes those near the contacts.
    void ActivateFracture(engine::Vector3 impulse);
    /// A chunk broke off: effect and sound at its place.
    void OnFracture(ChunkRuntimeInfo& chunk);
    /// A joint to `body` went: every active chunk forgets it.
    void OnJointRemove(engine::Rigidbody* body);

    void OnStart() override { InitFracture(); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    /// Joins `chunk` to the sibling chunks its box overlaps.
    void ConnectNeighbours(ChunkRuntimeInfo& chunk);
    void PlayBreakSound();
};
