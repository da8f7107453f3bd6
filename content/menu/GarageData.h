#pragma once
// The garage's designer data, content/data/menu/Garage.json: the vehicles for sale (each a
// player vehicle template "PlayerVehicles/<resourceName>"), the tracks (race setups on the
// stage's track: race type and AI difficulty by name, laps, opponents) and the price of a
// customisation. A missing or malformed file is an error naming it, and the garage is empty;
// an entry with an unknown template, race type or difficulty, or a value out of range, is an
// error naming the file and entry, and only that entry is left out.

#include <string>
#include <vector>

#include "racingkit/menu/GarageItems.h"

namespace content {

struct GarageVehicleEntry {
    std::string name;
    std::string resourceName;
    int price = 0;
    bool unlocked = false;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("resourceName", resourceName);
        v("price", price);
        v("unlocked", unlocked);
    }
};

struct GarageTrackEntry {
    std::string name;
    int price = 0;
    bool unlocked = false;
    std::string raceType = "Circuit";
    std::string aiDifficulty = "Medium";
    int laps = 3;
    int aiCount = 3;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("price", price);
        v("unlocked", unlocked);
        v("raceType", raceType);
        v("aiDifficulty", aiDifficulty);
        v("laps", laps);
        v("aiCount", aiCount);
    }
};

struct GarageFile {
    std::vector<GarageVehicleEntry> vehicles;
    std::vector<GarageTrackEntry> tracks;
    int customizationPrice = 500;
    std::vector<std::vector<float>> paints;  ///< colours offered besides each vehicle's own, [r, g, b]

    template <class V>
    void Fields(V& v) {
        v("vehicles", vehicles);
        v("tracks", tracks);
        v("customizationPrice", customizationPrice);
        v("paints", paints);
    }
};

/// The garage's lists as the kit's menu holds them.
struct GarageLists {
    std::vector<racingkit::GarageVehicle> vehicles;
    std::vector<racingkit::GarageTrack> tracks;
    int customizationPrice = 500;
    /// The paint colours: every vehicle's own colour first (its applied colour until the
    /// player buys another), then the file's paints.
    std::vector<engine::Color> colours;
};

/// Reads content/data/menu/Garage.json.
GarageLists LoadGarage();
/// Checks a garage file read from `file` and turns it into the kit's lists.
GarageLists GarageFromFile(const GarageFile& data, const std::string& file);

}  // namespace content
