/*
 * Turns the garage's data file into the lists of vehicles, tracks and paints, checking each entry
 * on the way. A bad entry is passed to RefuseEntry with its reason and left out, while the rest
 * still load; only a file that can't be loaded gives an empty garage. Vehicles are read before
 * tracks, and the palette is made last because it writes colour indices into the accepted
 * vehicles.
 */
#include "content/menu/GarageData.h"

#include <set>

#include "content/stage/StageData.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/json/DataAsset.h"

namespace content {

namespace {

// All three limits are inclusive.
constexpr int kPriceLimit = 100'000'000;
constexpr int kLapLimit = 99;
constexpr int kOpponentLimit = 8;

std::string Entry(const char* list, size_t i, const std::string& name) {
    return engine::Format("{0}[{1}] \"{2}\"", list, static_cast<int>(i), name);
}

bool PriceOk(int price) { return price >= 0 && price <= kPriceLimit; }

/// The index of `c` in `colours`, adding it when it is not there.
int PaintIndex(std::vector<engine::Color>& colours, engine::Color c) {
    // Colours are only appended, so indices handed out earlier stay valid. Vehicles coloured red,
    // blue, red get 0, 1, 0.
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i] == c) return static_cast<int>(i);
    colours.push_back(c);
    return static_cast<int>(colours.size()) - 1;
}

/// The palette: the vehicles' own colours, each vehicle's applied colour pointing at its own,
/// then the file's paints.
void AddPaints(GarageLists& lists, const GarageFile& data, const std::string& file) {
    const std::vector<ShippedVehicle> shipped = ShippedVehicles();
    // Only accepted vehicles are in the list by now, so a refused one adds no colour. A vehicle
    // without a shipped namesake keeps its default index, and one whose colour can't be read gets
    // white.
    for (racingkit::GarageVehicle& v : lists.vehicles)
        for (const ShippedVehicle& s : shipped)
            if (s.name == v.resourceName) v.colour = PaintIndex(lists.colours, ColourFromNumbers(s.colour).value_or(engine::Color::White));
    for (size_t i = 0; i < data.paints.size(); ++i) {
        // A refused or repeated paint adds no palette entry, so a paint's place in the file is not
        // its palette index.
        const auto colour = data.paints[i].size() == 3 ? ColourFromNumbers(data.paints[i]) : std::nullopt;
        if (colour)
            PaintIndex(lists.colours, *colour);
        else
            RefuseEntry(file, engine::Format("paints[{0}]", static_cast<int>(i)), "a paint needs 3 numbers from 0 to 1");
    }
    // Keeps index 0 valid even when neither vehicles nor paints gave a colour.
    if (lists.colours.empty()) lists.colours.push_back(engine::Color::White);
}

/// What is wrong with a garage item's name and price (a vehicle's or a track's: the names
/// share the settings keys of the unlocks); empty when nothing is.
std::string ItemProblem(const std::string& name, int price, std::set<std::string>& names) {
    if (name.empty()) return "no name";
    // The name is taken before the price and the caller's further checks, so a refused entry still
    // holds it: if the first of two equal names has a price of -1, both are refused.
    if (!names.insert(name).second) return "the name is used twice (it is the unlock's key)";
    if (!PriceOk(price)) return engine::Format("price {0} is not 0 … {1}", price, kPriceLimit);
    return {};
}

}  // namespace

GarageLists LoadGarage() {
    constexpr const char* kFile = "data/menu/Garage.json";
    // The loader takes the path without folder root and extension; kFile serves only the messages.
    const auto data = engine::DataAssets::Load<GarageFile>("menu/Garage");
    if (!data) {
        engine::Log::Error(std::string("No usable garage data ") + kFile + ": the garage is empty");
        return {};
    }
    return GarageFromFile(*data, kFile);
}

GarageLists GarageFromFile(const GarageFile& data, const std::string& file) {
    GarageLists lists;
    // One set serves both loops, so a track can't reuse a vehicle's name; the vehicle, read first,
    // keeps it.
    std::set<std::string> names;
    for (size_t i = 0; i < data.vehicles.size(); ++i) {
        const GarageVehicleEntry& e = data.vehicles[i];
        // Only the first problem found is reported. The template check asks what is registered at
        // this moment, so the vehicle templates must be registered before this runs, or every
        // vehicle is refused.
        std::string problem = ItemProblem(e.name, e.price, names);
        if (problem.empty() && !engine::Resources::IsRegistered(kPlayerVehicleFolder + e.resourceName))
            problem = "no template at \"" + std::string(kPlayerVehicleFolder) + e.resourceName + "\"";
        if (!problem.empty()) {
            RefuseEntry(file, Entry("vehicles", i, e.name), problem);
            continue;
        }
        racingkit::GarageVehicle v;
        v.name = e.name;
        v.resourceName = e.resourceName;
        v.price = e.price;
        v.unlocked = e.unlocked;
        lists.vehicles.push_back(std::move(v));
    }
    for (size_t i = 0; i < data.tracks.size(); ++i) {
        const GarageTrackEntry& e = data.tracks[i];
        // Both results may be empty; they are looked into only after the checks below have passed.
        const auto type = racingkit::ParseRaceType(e.raceType);
        const auto difficulty = racingkit::ParseAiDifficulty(e.aiDifficulty);
        std::string problem = ItemProblem(e.name, e.price, names);
        if (problem.empty()) {
            if (!type)
                problem = "no race type \"" + e.raceType + "\"";
            else if (!difficulty)
                problem = "no AI difficulty \"" + e.aiDifficulty + "\"";
            else if (e.laps < 1 || e.laps > kLapLimit)
                problem = engine::Format("laps {0} is not 1 … {1}", e.laps, kLapLimit);
            else if (e.aiCount < 0 || e.aiCount > kOpponentLimit)
                problem = engine::Format("aiCount {0} is not 0 … {1}", e.aiCount, kOpponentLimit);
        }
        if (!problem.empty()) {
            RefuseEntry(file, Entry("tracks", i, e.name), problem);
            continue;
        }
        racingkit::GarageTrack t;
        t.name = e.name;
        t.price = e.price;
        t.unlocked = e.unlocked;
        // Safe to dereference: an empty type or difficulty has set a problem and skipped the track
        // above.
        t.raceType = *type;
        t.aiDifficulty = *difficulty;
        t.laps = e.laps;
        t.aiCount = e.aiCount;
        lists.tracks.push_back(std::move(t));
    }
    AddPaints(lists, data, file);
    // A price out of range leaves the default of GarageLists in place, and the lists are still
    // returned.
    if (PriceOk(data.customizationPrice))
        lists.customizationPrice = data.customizationPrice;
    else
        RefuseEntry(file, "customizationPrice",
                    engine::Format("{0} is not 0 … {1}", data.customizationPrice, kPriceLimit));
    return lists;
}

}  // namespace content
