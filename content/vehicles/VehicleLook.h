#pragma once
// How a vehicle looks: low-poly parts with flat colours read from the "look" member of its
// tuning asset (content/data/vehicles/<tuning>.json, beside the physics the vehicle package
// reads), and the wheels with their rim sets. A part is a box or a tapered box (a cabin with
// sloped glass, a bonnet) or a cylinder, in the vehicle's frame (+Z forward, +Y up), in a
// colour named by its role:
//
//   "paint"                       the body colour (white in the mesh; the paint material tints it)
//   "glass", "trim", "chrome", "tyre", "white", "black", "grey", "plate"   fixed colours
//   "headlight", "taillight", "indicator", "redlamp", "bluelamp"           lamps, drawn unlit
//   "#RRGGBB"                     any other fixed colour
//
// A part with `mirror` is also built at -x (a pair of lights). The body mesh has three
// submeshes: the paint (material 0, the one VehiclePaint colours), the fixed colours and the
// lamps (two materials shared by every vehicle). Meshes and the shared materials are built
// once per engine and shared by every car of the same tuning.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "vehicle/VehicleTuning.h"

namespace engine {
class Material;
class Mesh;
class Renderer;
}  // namespace engine

namespace content {

struct LookPart {
    std::string shape = "box";   ///< "box", "taper" or "cylinder"
    std::vector<float> center;   ///< [x, y, z]
    std::vector<float> size;     ///< [x, y, z]: a box's size, a taper's base and height, a cylinder's
                                 ///< [diameter, length, diameter] along its axis
    std::vector<float> top;      ///< taper: [width, length] of the top face
    float topShift = 0.0f;       ///< taper: the top face moved along +Z
    std::string axis = "x";      ///< cylinder: "x", "y" or "z"
    std::string colour = "paint";
    bool mirror = false;

    template <class V>
    void Fields(V& v) {
        v("shape", shape);
        v("center", center);
        v("size", size);
        v("top", top);
        v("topShift", topShift);
        v("axis", axis);
        v("colour", colour);
        v("mirror", mirror);
    }
};

struct VehicleLook {
    std::vector<LookPart> parts;
    float tyreWidth = 0.0f;  ///< metres; 0: three quarters of the wheel radius

    template <class V>
    void Fields(V& v) {
        v("parts", parts);
        v("tyreWidth", tyreWidth);
    }
};

/// The tuning asset's look, checked: parts with a bad shape, size or colour are logged
/// (naming the file and the part) and left out; a tuning without a look gets its chassis
/// boxes in paint.
VehicleLook LoadVehicleLook(const std::string& tuningName, const vehicle::VehicleTuning& tuning);

/// A colour role or "#RRGGBB"; nothing for an unknown name. `lamp` tells a lamp role.
std::optional<engine::Color> LookColour(const std::string& role, bool* lamp = nullptr);

/// The shared body mesh of a tuning (built on first use in this engine).
engine::Mesh& VehicleBodyMesh(const std::string& tuningName, const vehicle::VehicleTuning& tuning);
/// The materials of submeshes 1 and 2 (fixed colours, lamps), shared by every vehicle.
engine::Material& VehicleTrimMaterial();
engine::Material& VehicleLampMaterial();

/// Rim styles a wheel carries, one shown at a time (VehiclePaint's rim sets).
inline constexpr int kRimStyles = 3;

/// Gives `wheelVisual` the tyre and the rim sets (children "Rim 0" … "Rim 2", the first
/// shown) for a wheel of `radius` and `width`; returns the rim objects in style order.
std::vector<engine::SceneObject*> DressWheel(engine::SceneObject& wheelVisual, float radius, float width);

/// A model of the vehicle without physics, for the garage's stand: the body (its renderer is
/// returned through `body`) and the wheels standing on the ground at y = 0 under `root`,
/// the rim objects in `rims` (wheel by wheel, style by style within a wheel).
void BuildVehicleModel(engine::SceneObject& root, const std::string& tuningName, const vehicle::VehicleTuning& tuning,
                       engine::Renderer** body, std::vector<engine::SceneObject*>& rims);

}  // namespace content
