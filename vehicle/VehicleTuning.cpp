/*
 * Loads a vehicle's JSON asset and refuses it unless its values pass the checks. Load finds and
 * reads the file and hands the text to Parse, which fills a tuning and calls Validate. Validate
 * passes one Checker through the sections, and each check appends a message to the shared list
 * instead of stopping, so a designer sees the problems together. A tuning is returned only when
 * that list stays empty.
 */
#include "vehicle/VehicleTuning.h"

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"

namespace vehicle {

namespace {

// Collects the problems of a tuning, each naming its field.
class Checker {
public:
    std::vector<std::string> problems;

    void Range(const std::string& field, float v, float lo, float hi) {
        // Both ends are allowed. NaN compares false with everything and would slip past the two
        // comparisons, hence the separate finite test.
        if (!std::isfinite(v) || v < lo || v > hi)
            problems.push_back(field + " is " + engine::ToText(v) + ", should be " + engine::ToText(lo) + " .. " +
                               engine::ToText(hi));
    }
    // Like Range but with the lower end excluded, for values that must be strictly greater than
    // another one.
    void Above(const std::string& field, float v, float lo, float hi) {
        if (!std::isfinite(v) || v <= lo || v > hi)
            problems.push_back(field + " is " + engine::ToText(v) + ", should be above " + engine::ToText(lo) +
                               " and at most " + engine::ToText(hi));
    }
    void Vector(const std::string& field, const std::vector<float>& v, float lo, float hi) {
        if (v.size() != 3) {
            problems.push_back(field + " should be an array of 3 numbers");
            // Leaves before the loop below, which would otherwise read past the end of a short
            // array.
            return;
        }
        for (int i = 0; i < 3; ++i) Range(field + "[" + std::to_string(i) + "]", v[static_cast<size_t>(i)], lo, hi);
    }
    void Count(const std::string& field, size_t n, size_t lo, size_t hi) {
        if (n < lo || n > hi)
            problems.push_back(field + " has " + std::to_string(n) + " entries, should have " + std::to_string(lo) +
                               " .. " + std::to_string(hi));
    }
    void Fail(const std::string& field, const std::string& what) { problems.push_back(field + " " + what); }

    void Curve(const std::string& field, const FrictionCurveTuning& c) {
        Range(field + ".extremumSlip", c.extremumSlip, 0.01f, 10.0f);
        Range(field + ".extremumValue", c.extremumValue, 0.0f, 5.0f);
        // The lower bound is the curve's own extremum slip, so the stretch between the two points
        // has a width: with an extremum at 0.25, an asymptote at 0.25 is refused and one at 0.5
        // passes.
        Above(field + ".asymptoteSlip", c.asymptoteSlip, c.extremumSlip, 20.0f);
        Range(field + ".asymptoteValue", c.asymptoteValue, 0.0f, 5.0f);
        Range(field + ".stiffness", c.stiffness, 0.0f, 5.0f);
    }
};

void CheckEngine(Checker& c, const EngineTuning& e) {
    c.Count("engine.torqueCurve", e.torqueCurve.size(), 2, 64);
    for (size_t i = 0; i < e.torqueCurve.size(); ++i) {
        const std::string at = "engine.torqueCurve[" + std::to_string(i) + "]";
        c.Range(at + ".rpm", e.torqueCurve[i].rpm, 0.0f, 20000.0f);
        c.Range(at + ".torque", e.torqueCurve[i].torque, 0.0f, 20000.0f);
        // Equal speeds are refused as well as falling ones, and the negation catches NaN.
        // VehicleEngine::CurveTorque takes the first point at or above the asked speed, which is
        // right only for ascending points.
        if (i > 0 && !(e.torqueCurve[i].rpm > e.torqueCurve[i - 1].rpm))
            c.Fail(at + ".rpm", "should be above the point before");
    }
    c.Range("engine.idleRpm", e.idleRpm, 100.0f, 5000.0f);
    // Idle is the excluded lower bound, so a passing redline is also positive, and the span from
    // idle to redline is never zero.
    c.Above("engine.redlineRpm", e.redlineRpm, e.idleRpm, 20000.0f);
    c.Range("engine.engineBrakeTorque", e.engineBrakeTorque, 0.0f, 5000.0f);
    c.Range("engine.maxBoost", e.maxBoost, 0.0f, 100.0f);
    c.Range("engine.boostAcceleration", e.boostAcceleration, 0.0f, 100.0f);
}

// Needs the engine's values as well, because the shift and target speeds are bounded by its idle
// and redline.
void CheckTransmission(Checker& c, const TransmissionTuning& t, const EngineTuning& e) {
    c.Range("transmission.reverseRatio", t.reverseRatio, 0.1f, 10.0f);
    c.Range("transmission.finalDrive", t.finalDrive, 0.5f, 20.0f);
    // Only the settings of the chosen type are checked; a gearbox with a minRatio of 0 still
    // passes, although the JSON has to hold that member.
    if (t.type == "gearbox") {
        c.Count("transmission.gears", t.gears.size(), 1, 10);
        for (size_t i = 0; i < t.gears.size(); ++i)
            c.Range("transmission.gears[" + std::to_string(i) + "]", t.gears[i], 0.1f, 10.0f);
        c.Above("transmission.upshiftRpm", t.upshiftRpm, e.idleRpm, e.redlineRpm);
        // Bounded by the upshift speed just checked: with idle at 900 and upshift at 6000, a
        // downshift speed of 900 to 6000 passes, and 6100 is refused.
        c.Range("transmission.downshiftRpm", t.downshiftRpm, e.idleRpm, t.upshiftRpm);
        c.Range("transmission.shiftTime", t.shiftTime, 0.0f, 2.0f);
    } else if (t.type == "variable") {
        c.Range("transmission.minRatio", t.minRatio, 0.1f, 10.0f);
        // Equal ratios are allowed here, which leaves a single fixed ratio.
        c.Range("transmission.maxRatio", t.maxRatio, t.minRatio, 10.0f);
        c.Above("transmission.targetRpm", t.targetRpm, e.idleRpm, e.redlineRpm);
    } else {
        c.Fail("transmission.type", "is \"" + t.type + "\", should be \"gearbox\" or \"variable\"");
    }
}

void CheckWheels(Checker& c, const VehicleTuning& t) {
    c.Count("wheels", t.wheels.size(), 2, 16);
    std::set<std::string> names;
    bool anyDriven = false;
    for (size_t i = 0; i < t.wheels.size(); ++i) {
        const WheelTuning& w = t.wheels[i];
        const std::string at = "wheels[" + std::to_string(i) + "]";
        if (w.name.empty())
            c.Fail(at + ".name", "should not be empty");
        else if (!names.insert(w.name).second)
            c.Fail(at + ".name", "\"" + w.name + "\" is used by another wheel");
        c.Vector(at + ".position", w.position, -20.0f, 20.0f);
        c.Range(at + ".radius", w.radius, 0.05f, 3.0f);
        c.Range(at + ".mass", w.mass, 1.0f, 1000.0f);
        // With two antiRoll entries, axles 0 and 1 pass while -1 and 2 are refused.
        if (w.axle < 0 || static_cast<size_t>(w.axle) >= t.antiRoll.size())
            c.Fail(at + ".axle", "is " + std::to_string(w.axle) + ", should index antiRoll (0 .. " +
                                     std::to_string(static_cast<int>(t.antiRoll.size()) - 1) + ")");
        anyDriven = anyDriven || w.drive;
    }
    // An empty wheel list was already reported by the count above, so it gets no second message
    // here.
    if (!t.wheels.empty() && !anyDriven) c.Fail("wheels", "should have at least one with drive true");
}

}  // namespace

// Checks run to the end even after a failure, and some limits come from other members, so one bad
// value can yield several entries: a steering.maxAngle of -5 fails by itself and also leaves
// steering.highSpeedAngle the impossible range 0 .. -5.
std::vector<std::string> VehicleTuning::Validate() const {
    Checker c;
    if (name.empty()) c.Fail("name", "should not be empty");
    c.Range("mass", mass, 50.0f, 100000.0f);
    c.Vector("centerOfMass", centerOfMass, -20.0f, 20.0f);
    c.Count("chassis", chassis.size(), 1, 16);
    for (size_t i = 0; i < chassis.size(); ++i) {
        const std::string at = "chassis[" + std::to_string(i) + "]";
        c.Vector(at + ".center", chassis[i].center, -20.0f, 20.0f);
        c.Vector(at + ".size", chassis[i].size, 0.05f, 50.0f);
    }
    // Receives the whole tuning because each wheel's axle is checked against the antiRoll list.
    CheckWheels(c, *this);
    c.Range("suspension.travel", suspension.travel, 0.01f, 2.0f);
    c.Range("suspension.spring", suspension.spring, 100.0f, 10000000.0f);
    c.Range("suspension.damper", suspension.damper, 0.0f, 1000000.0f);
    c.Curve("grip.forward", grip.forward);
    c.Curve("grip.sideways", grip.sideways);
    c.Range("grip.rollInfluence", grip.rollInfluence, 0.0f, 1.0f);
    for (size_t i = 0; i < antiRoll.size(); ++i)
        c.Range("antiRoll[" + std::to_string(i) + "]", antiRoll[i], 0.0f, 1000000.0f);
    CheckEngine(c, engine);
    CheckTransmission(c, transmission, engine);
    c.Range("brakes.torque", brakes.torque, 0.0f, 100000.0f);
    c.Range("brakes.frontBias", brakes.frontBias, 0.0f, 1.0f);
    c.Range("brakes.handbrakeTorque", brakes.handbrakeTorque, 0.0f, 100000.0f);
    c.Range("steering.maxAngle", steering.maxAngle, 0.0f, 80.0f);
    // The steering angle at high speed may equal the normal maximum but not exceed it.
    c.Range("steering.highSpeedAngle", steering.highSpeedAngle, 0.0f, steering.maxAngle);
    c.Range("topSpeed", topSpeed, 1.0f, 200.0f);
    c.Range("reverseTopSpeed", reverseTopSpeed, 0.0f, 100.0f);
    c.Range("dragCoefficient", dragCoefficient, 0.0f, 50.0f);
    c.Range("downforce", downforce, 0.0f, 50.0f);
    return c.problems;
}

std::optional<VehicleTuning> VehicleTuning::Parse(std::string_view text, std::string_view source, std::string* error) {
    // The one way out for a refusal, so the log and the caller's `error` carry the same text.
    // `error` may be null, and it is left untouched on success.
    auto refuse = [&](const std::string& why) -> std::optional<VehicleTuning> {
        const std::string message = "Vehicle tuning " + std::string(source) + " refused: " + why;
        engine::Log::Error(message);
        if (error) *error = message;
        return std::nullopt;
    };
    VehicleTuning tuning;
    std::string jsonError;
    // Text that cannot be read into the members ends here with the reader's own message; the
    // ranges are checked only after a complete read.
    if (!engine::json::FromJson(text, tuning, &jsonError)) return refuse(jsonError);
    const std::vector<std::string> problems = tuning.Validate();
    if (!problems.empty()) {
        std::string all;
        // Joins the entries into one line, with "; " between them and none before the first.
        for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
        return refuse(all);
    }
    return tuning;
}

std::optional<VehicleTuning> VehicleTuning::Load(std::string_view name, std::string* error) {
    const std::string path = std::string(kFolder) + std::string(name);
    const auto file = engine::Resources::FindFile(path, {".json"});
    // Reports for itself instead of going through Parse, since there is no file path to name yet;
    // the message gives the place where the asset was expected.
    if (!file) {
        const std::string message =
            "Vehicle tuning \"" + std::string(name) + "\" not found (content/" + path + ".json)";
        engine::Log::Error(message);
        if (error) *error = message;
        return std::nullopt;
    }
    const auto text = engine::Resources::ReadText(*file);
    if (!text) return Parse("", file->string(), error);
    return Parse(*text, file->string(), error);
}

}  // namespace vehicle
