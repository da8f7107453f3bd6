#pragma once
// Watches the fixed joints of a chunk and reports each one that broke, with the body it held
// the chunk to, through onJointRemove (code) and m_RemovedEvent (designer wiring). The joints
// and their bodies are noted when the monitor first runs; a joint the physics removed after
// breaking is reported in the next physics step.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"

/// Designer-bound event carrying the body a removed joint was connected to.
using JointRemovedEvent = engine::SceneEvent<engine::Rigidbody*>;

class JointMonitor : public engine::Component {
public:
    engine::Event<engine::Rigidbody*> onJointRemove;
    JointRemovedEvent m_RemovedEvent;
    std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;  ///< connected body of each monitored joint
    std::vector<engine::Ref<engine::Joint>> m_MonitoredJoints;

    void OnStart() override;
    void OnFixedUpdate() override;
};
