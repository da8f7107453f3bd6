// Tuning assets: the shipped ones load and build; malformed or out-of-range ones are refused
// with the file and the field named, and no car is built from them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/Gearbox.h"
#include "vehicle/VariableTransmission.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleTuning.h"
#include "vehicle/Wheel.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;
using vehicle::VehicleTuning;

// Every malformed case starts from the shipped sedan and gets one text edit, so the edit is the
// only difference between an asset that loads and one that must be refused.
class TuningTest : public VehicleFixture {
protected:
    // Gives an empty string when the file is not found or cannot be read. The search in Replace
    // then finds nothing, and the test fails with the missing text printed.
    static std::string SedanText() {
        auto file = Resources::FindFile(std::string(VehicleTuning::kFolder) + "sedan", {".json"});
        return file ? Resources::ReadText(*file).value_or("") : "";
    }
    // Changes the first match only, so `from` must be long enough to single out the intended spot.
    // The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // std::string::replace throws when given npos, so a missing match returns the text
        // unchanged and leaves the failure above as the report.
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }
};

TEST_F(TuningTest, EveryShippedAssetBuildsADrivableCar) {
    struct Kind {
        const char* asset;
        int wheels;
        bool gearbox;
    };
    for (const Kind k :
         {Kind{"sedan", 4, true}, Kind{"offroader", 4, false}, Kind{"police", 4, true}, Kind{"truck", 6, true}}) {
        std::string error;
        const auto tuning = VehicleTuning::Load(k.asset, &error);
        // The pointer is dereferenced below, so a failed load has to end the test here, with the
        // loader's message as the reason.
        ASSERT_TRUE(tuning) << error;
        SceneObject* root = vehicle::VehicleBuilder::Create(*tuning, {0, 1, 0});
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), tuning->name);
        auto* body = root->GetComponent<vehicle::VehicleBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->WheelCount(), k.wheels) << k.asset;
        EXPECT_EQ(root->GetComponent<vehicle::Gearbox>() != nullptr, k.gearbox) << k.asset;
        // Together with the line above, this demands exactly one kind of transmission: the
        // offroader must have a VariableTransmission and no Gearbox, the other three the reverse.
        EXPECT_EQ(root->GetComponent<vehicle::VariableTransmission>() != nullptr, !k.gearbox) << k.asset;
        EXPECT_FLOAT_EQ(root->GetComponent<Rigidbody>()->Mass(), tuning->mass);
        for (const auto& w : body->Wheels()) EXPECT_NE(w->Visual(), nullptr);
        // Two frames of 0.02 s run first, so the centre of mass is read after physics has stepped
        // and not just after construction.
        Steps(2);
        // The centre of mass is where the tuning puts it, not where the boxes would.
        const Vector3 com = root->GetComponent<Rigidbody>()->CenterOfMass();
        EXPECT_NEAR(com.y, tuning->centerOfMass[1], 1e-4f) << k.asset;
        EXPECT_NEAR(com.z, tuning->centerOfMass[2], 1e-4f) << k.asset;
        // The next car is built at the same point, so this one has to be gone before the loop goes
        // round.
        engine->DestroyImmediate(*root);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << log.Dump();
}

struct BadCase {
    const char* name;
    const char* from;
    const char* to;
    const char* field;  ///< what the error must name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCase. It makes a failure show the case name instead of a dump of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// TuningTest already brings in testing::Test, so only WithParamInterface is added; TestWithParam
// would bring in a second Test base.
class BadTuning : public TuningTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTuning, IsRefusedNamingTheFileAndTheFieldAndBuildsNothing) {
    const BadCase c = GetParam();
    const std::string text = Replace(SedanText(), c.from, c.to);
    std::string error;
    // The edited text is passed in directly, and the path is the file name that the error has to
    // repeat.
    EXPECT_FALSE(VehicleTuning::Parse(text, "content/data/vehicles/broken.json", &error));
    EXPECT_NE(error.find("content/data/vehicles/broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << log.Dump();
}

// Indices in the expected fields count from zero. The wheel edits run on into the WheelRR entry
// because Replace takes the first match, and that tail pins the edit to the wheel listed just
// before it, wheels[2]. AxleWithoutBar leaves antiRoll with one value, so axle 1 has none and
// wheels[2] is the one reported. NoDrivenWheel has to switch off both wheels in a single edit. The
// lambda's result becomes part of the test name, so case names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTuning,
    ::testing::Values(
        BadCase{"NotJson", "\"mass\": 1350,", "\"mass\": 1350,,", "line 3"},
        BadCase{"WrongType", "\"mass\": 1350", "\"mass\": \"heavy\"", "mass"},
        BadCase{"NegativeRadius",
                "\"radius\": 0.34, \"mass\": 20, \"axle\": 1, \"steer\": false, \"drive\": true, \"handbrake\": "
                "true},\n    {\"name\": \"WheelRR\"",
                "\"radius\": -0.3, \"mass\": 20, \"axle\": 1, \"steer\": false, \"drive\": true, \"handbrake\": "
                "true},\n    {\"name\": \"WheelRR\"",
                "wheels[2].radius"},
        BadCase{"ShortVector", "\"centerOfMass\": [0, 0.45, 0.05]", "\"centerOfMass\": [0, 0.45]", "centerOfMass"},
        BadCase{"UnsortedCurve", "{\"rpm\": 2500, \"torque\": 230}", "{\"rpm\": 500, \"torque\": 230}",
                "engine.torqueCurve[1].rpm"},
        BadCase{"UnknownTransmission", "\"type\": \"gearbox\"", "\"type\": \"automatic\"", "transmission.type"},
        BadCase{"AxleWithoutBar", "\"antiRoll\": [22000, 16000]", "\"antiRoll\": [22000]", "wheels[2].axle"},
        BadCase{"OutOfRangeBias", "\"frontBias\": 0.6", "\"frontBias\": 1.6", "brakes.frontBias"},
        BadCase{"NoDrivenWheel",
                "\"drive\": true, \"handbrake\": true},\n    {\"name\": \"WheelRR\", \"position\": [0.78, 0.5, -1.3], "
                "\"radius\": 0.34, \"mass\": 20, \"axle\": 1, \"steer\": false, \"drive\": true",
                "\"drive\": false, \"handbrake\": true},\n    {\"name\": \"WheelRR\", \"position\": [0.78, 0.5, -1.3], "
                "\"radius\": 0.34, \"mass\": 20, \"axle\": 1, \"steer\": false, \"drive\": false",
                "drive true"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TuningTest, AMissingOrRefusedAssetBuildsNoCar) {
    const int before = engine->ActiveScene().RootCount();
    EXPECT_EQ(vehicle::VehicleBuilder::CreateFromAsset("no-such-car", {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/data/vehicles/no-such-car.json")) << log.Dump();
    // From the vehicles folder this path leads back to the real sedan, so a null result shows that
    // the name itself is refused, not that a file is absent.
    EXPECT_EQ(vehicle::VehicleBuilder::CreateFromAsset("../vehicles/sedan", {0, 0, 0}), nullptr) << "climbs out";

    auto tuning = VehicleTuning::Load("sedan");
    ASSERT_TRUE(tuning);
    // The asset loaded correctly and is spoiled only afterwards, so the builder has to check the
    // values it is handed and cannot lean on the checks made while parsing.
    tuning->wheels[0].radius = 0;
    EXPECT_EQ(vehicle::VehicleBuilder::Create(*tuning, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wheels[0].radius")) << log.Dump();
    SceneObject& root = SceneObject::Create("Empty");
    EXPECT_FALSE(vehicle::VehicleBuilder::BuildInto(root, *tuning));
    // A refusal must come before anything is attached: the caller's object keeps zero components
    // and zero children, not half a car.
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(root.ChildCount(), 0);
    EXPECT_FALSE(vehicle::VehicleBuilder::RegisterTemplate("PlayerVehicles/Broken", "no-such-car"));
    EXPECT_FALSE(Resources::IsRegistered("PlayerVehicles/Broken"));
    // The one extra root is the "Empty" object created above; none of the refused builds may leave
    // an object behind.
    EXPECT_EQ(engine->ActiveScene().RootCount(), before + 1);
}

}  // namespace
