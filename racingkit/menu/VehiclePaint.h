#pragma once
// The paint and rims of a vehicle (a garage display model or the car in a stage): a colour
// for the body's renderer and one rim set shown out of several. The garage stores what the
// player bought under the vehicle's resource name ("<name>_Colour" as "#RRGGBBAA",
// "<name>_Rim" as an index), and a stage applies it to the player's car the same way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace racingkit {

class VehiclePaint : public engine::Component {
public:
    engine::Ref<engine::Renderer> body;                  ///< takes the colour
    std::vector<engine::Ref<engine::SceneObject>> rims;  ///< one set is shown
    /// 0: rims[i] is rim set i. Above 0: every wheel lists its rim styles in turn, so rims[i]
    /// belongs to set i % rimStyles (a set is one style on every wheel).
    int rimStyles = 0;

    /// Paints the body and shows rim set `rim` (an index out of range shows none).
    void Apply(engine::Color colour, int rim);
    /// Applies what is stored for `resourceName`; false when nothing is stored.
    bool ApplyStored(std::string_view resourceName);
    /// The colour the body shows now (white without a body).
    engine::Color CurrentColour() const;
    int CurrentRim() const { return rim_; }

    static std::string ColourKey(std::string_view resourceName);
    static std::string RimKey(std::string_view resourceName);
    /// Stores a customisation for `resourceName`.
    static void Store(std::string_view resourceName, engine::Color colour, int rim);
    /// "#RRGGBBAA" and back (nothing for any other text).
    static std::string ToHex(engine::Color c);
    static std::optional<engine::Color> FromHex(std::string_view text);

private:
    int rim_ = 0;
};

}  // namespace racingkit
