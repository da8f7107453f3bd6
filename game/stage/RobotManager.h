#pragma once
// Fires a scene-configured event when it first updates: the stage scene binds it to the
// stage manager's SpawnRobot or SpawnFugitive with the counts it wants. It has no other
// behaviour; an event without bindings does nothing.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

class RobotManager : public engine::Component {
public:
    engine::SceneEvent<> startEvent;

    void OnStart() override { startEvent.Invoke(); }
};
