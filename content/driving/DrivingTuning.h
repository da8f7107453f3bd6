#pragma once
// The designer's data for driving in the stage, read from content/data/driving/: the fleeing
// driver and the chase vehicle (DrivingStage.json), where chase vehicles and water zones
// sit along the track, the intro camera and the minimaps, and the stunt table
// (StuntTable.json). Vectors are arrays of three numbers; missing members keep the values
// below. A file that cannot be read or parsed is logged and the built-in values are used.

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "vehicle/StuntDefinition.h"

namespace content::driving {

/// The fleeing driver the robot and fugitive templates carry.
struct FleeingDriverTuning {
    float avoidDistance = 45.0f;  ///< metres
    float speed = 1.0f;           ///< throttle scale
    std::vector<std::string> viewBlockLayers{"ViewBlock"};

    template <class V>
    void Fields(V& v) {
        v("avoidDistance", avoidDistance);
        v("speed", speed);
        v("viewBlockLayers", viewBlockLayers);
    }
};

/// A place along the track: `trackDistance` metres along its centre line, `lateral` metres to
/// the right of it, `height` above the ground.
struct TrackSpot {
    float trackDistance = 0.0f;
    float lateral = 0.0f;
    float height = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("trackDistance", trackDistance);
        v("lateral", lateral);
        v("height", height);
    }
};

struct WaterZoneTuning {
    TrackSpot at;
    std::vector<float> size{14.0f, 2.5f, 12.0f};  ///< the trigger box, metres (x across the road)
    float slowdownFactor = 0.97f;
    float floatForce = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("at", at);
        v("size", size);
        v("slowdownFactor", slowdownFactor);
        v("floatForce", floatForce);
    }
};

struct DrivingStageTuning {
    FleeingDriverTuning fleeingDriver;
    std::string chaseVehiclePath = "Vehicles/ChaseVehicleDamage";
    std::string chaseVehicleTuning = "police";
    std::vector<TrackSpot> chaseSpawnPoints;
    std::vector<float> chaseHeading{0.0f, 0.0f, 1.0f};     ///< VehicleMenu.spawnRot
    std::vector<float> chaseSpawnPoint{0.0f, 1.0f, 0.0f};  ///< VehicleMenu.spawnPoint
    std::vector<float> introCameraOffset{0.0f, 3.0f, 26.0f};
    float miniMapScale = 0.6f;  ///< UI units per metre
    bool circularMiniMap = true;
    bool squareMiniMap = false;
    std::vector<WaterZoneTuning> waterZones;

    template <class V>
    void Fields(V& v) {
        v("fleeingDriver", fleeingDriver);
        v("chaseVehiclePath", chaseVehiclePath);
        v("chaseVehicleTuning", chaseVehicleTuning);
        v("chaseSpawnPoints", chaseSpawnPoints);
        v("chaseHeading", chaseHeading);
        v("chaseSpawnPoint", chaseSpawnPoint);
        v("introCameraOffset", introCameraOffset);
        v("miniMapScale", miniMapScale);
        v("circularMiniMap", circularMiniMap);
        v("squareMiniMap", squareMiniMap);
        v("waterZones", waterZones);
    }
};

/// One rotation stunt of the table.
struct StuntTuning {
    std::string name = "Flip";
    std::vector<float> rotationAxis{1.0f, 0.0f, 0.0f};
    float precision = 0.8f;
    float angle = 360.0f;
    float scoreRate = 500.0f;
    float multiplier = 1.0f;
    float boostAdd = 0.5f;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("rotationAxis", rotationAxis);
        v("precision", precision);
        v("angle", angle);
        v("scoreRate", scoreRate);
        v("multiplier", multiplier);
        v("boostAdd", boostAdd);
    }
};

struct StuntTableTuning {
    float driftScoreRate = 100.0f;
    float driftConnectDelay = 0.6f;
    float driftBoostAdd = 0.3f;
    float jumpScoreRate = 200.0f;
    float jumpBoostAdd = 0.5f;
    std::vector<StuntTuning> stunts;

    template <class V>
    void Fields(V& v) {
        v("driftScoreRate", driftScoreRate);
        v("driftConnectDelay", driftConnectDelay);
        v("driftBoostAdd", driftBoostAdd);
        v("jumpScoreRate", jumpScoreRate);
        v("jumpBoostAdd", jumpBoostAdd);
        v("stunts", stunts);
    }
};

/// content/data/driving/DrivingStage.json, or the built-in values (logged) when it cannot be read.
DrivingStageTuning DrivingStage();
/// content/data/driving/StuntTable.json, likewise.
StuntTableTuning StuntTable();
/// The stunt definitions of the table (the built-in ones when the table lists none).
std::vector<vehicle::StuntDefinition> StuntDefinitions(const StuntTableTuning& table);
/// Three numbers as a vector; `fallback` (with a warning naming `what`) otherwise.
engine::Vector3 Vector(const std::vector<float>& v, engine::Vector3 fallback, const char* what);

}  // namespace content::driving
