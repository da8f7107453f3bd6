#pragma once
// A kind of car as designer data: a JSON asset under content/data/vehicles/ ("sedan" is
// content/data/vehicles/sedan.json). Vectors are arrays of three numbers [x, y, z] in the
// vehicle's local frame (metres; +z forward, +y up). Every member must be present with a
// value in its range (see Validate); an asset that is not JSON, has a member of the wrong
// type or a value out of range is refused with an error naming the file and the field, and
// no car is built from it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicle/VehicleEngine.h"

namespace vehicle {

/// One box of the chassis' collider (the first sits on the root object).
struct ChassisBoxTuning {
    std::vector<float> center;  ///< [x, y, z]
    std::vector<float> size;    ///< [x, y, z], full size
    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("size", size);
    }
};

struct WheelTuning {
    std::string name;             ///< child object name
    std::vector<float> position;  ///< [x, y, z], top of the suspension travel
    float radius = 0;
    float mass = 0;
    int axle = 0;  ///< index into `antiRoll`; wheels of one axle share a bar
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("position", position);
        v("radius", radius);
        v("mass", mass);
        v("axle", axle);
        v("steer", steer);
        v("drive", drive);
        v("handbrake", handbrake);
    }
};

struct SuspensionTuning {
    float travel = 0, spring = 0, damper = 0;
    template <class V>
    void Fields(V& v) {
        v("travel", travel);
        v("spring", spring);
        v("damper", damper);
    }
};

struct FrictionCurveTuning {
    float extremumSlip = 0, extremumValue = 0, asymptoteSlip = 0, asymptoteValue = 0, stiffness = 0;
    template <class V>
    void Fields(V& v) {
        v("extremumSlip", extremumSlip);
        v("extremumValue", extremumValue);
        v("asymptoteSlip", asymptoteSlip);
        v("asymptoteValue", asymptoteValue);
        v("stiffness", stiffness);
    }
};

struct GripTuning {
    FrictionCurveTuning forward;
    FrictionCurveTuning sideways;
    float rollInfluence = 0;
    template <class V>
    void Fields(V& v) {
        v("forward", forward);
        v("sideways", sideways);
        v("rollInfluence", rollInfluence);
    }
};

struct EngineTuning {
    std::vector<TorquePoint> torqueCurve;
    float idleRpm = 0, redlineRpm = 0, engineBrakeTorque = 0, maxBoost = 0, boostAcceleration = 0;
    template <class V>
    void Fields(V& v) {
        v("torqueCurve", torqueCurve);
        v("idleRpm", idleRpm);
        v("redlineRpm", redlineRpm);
        v("engineBrakeTorque", engineBrakeTorque);
        v("maxBoost", maxBoost);
        v("boostAcceleration", boostAcceleration);
    }
};

struct TransmissionTuning {
    std::string type;          ///< "gearbox" or "variable"
    std::vector<float> gears;  ///< gearbox: forward ratios, first gear first
    float reverseRatio = 0;
    float finalDrive = 0;
    float upshiftRpm = 0, downshiftRpm = 0, shiftTime = 0;  ///< gearbox
    float minRatio = 0, maxRatio = 0, targetRpm = 0;        ///< variable
    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("gears", gears);
        v("reverseRatio", reverseRatio);
        v("finalDrive", finalDrive);
        v("upshiftRpm", upshiftRpm);
        v("downshiftRpm", downshiftRpm);
        v("shiftTime", shiftTime);
        v("minRatio", minRatio);
        v("maxRatio", maxRatio);
        v("targetRpm", targetRpm);
    }
};

struct BrakeTuning {
    float torque = 0, frontBias = 0, handbrakeTorque = 0;
    template <class V>
    void Fields(V& v) {
        v("torque", torque);
        v("frontBias", frontBias);
        v("handbrakeTorque", handbrakeTorque);
    }
};

struct SteeringTuning {
    float maxAngle = 0, highSpeedAngle = 0;
    template <class V>
    void Fields(V& v) {
        v("maxAngle", maxAngle);
        v("highSpeedAngle", highSpeedAngle);
    }
};

struct VehicleTuning {
    std::string name;                 ///< the vehicle root's name
    float mass = 0;                   ///< kg
    std::vector<float> centerOfMass;  ///< [x, y, z]
    std::vector<ChassisBoxTuning> chassis;
    std::vector<WheelTuning> wheels;
    SuspensionTuning suspension;
    GripTuning grip;
    std::vector<float> antiRoll;  ///< N per metre, one per axle
    EngineTuning engine;
    TransmissionTuning transmission;
    BrakeTuning brakes;
    SteeringTuning steering;
    float topSpeed = 0;         ///< m/s
    float reverseTopSpeed = 0;  ///< m/s
    float dragCoefficient = 0;  ///< N per (m/s)²
    float downforce = 0;        ///< N per (m/s)²

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("mass", mass);
        v("centerOfMass", centerOfMass);
        v("chassis", chassis);
        v("wheels", wheels);
        v("suspension", suspension);
        v("grip", grip);
        v("antiRoll", antiRoll);
        v("engine", engine);
        v("transmission", transmission);
        v("brakes", brakes);
        v("steering", steering);
        v("topSpeed", topSpeed);
        v("reverseTopSpeed", reverseTopSpeed);
        v("dragCoefficient", dragCoefficient);
        v("downforce", downforce);
    }

    /// Every problem of the values, one per entry, each naming its field ("wheels[1].radius
    /// is 0, should be 0.05 .. 3"); empty when the tuning can be built.
    std::vector<std::string> Validate() const;

    /// Reads and checks the asset content/data/vehicles/<name>.json. On failure: logs an
    /// error naming the file and the field, fills `error` with it, and answers nothing.
    static std::optional<VehicleTuning> Load(std::string_view name, std::string* error = nullptr);
    /// The same for JSON text; `source` names it in the error (a file path).
    static std::optional<VehicleTuning> Parse(std::string_view text, std::string_view source,
                                              std::string* error = nullptr);
    /// The resource folder of the assets, below the content folder: "data/vehicles/".
    static constexpr std::string_view kFolder = "data/vehicles/";
};

}  // namespace vehicle
