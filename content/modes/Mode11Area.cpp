// The Mode 11 zombie area, shown only in Mode 11: the zombie manager with one group per level
// (each zombie a few box parts, every part its own body tagged "M11_AddScore" with a distinct
// name, held to the zombie's hub part by fixed joints that a car's hit tears), the contact
// zone M11_CarCollider around the groups and a floor under them. The scoring sensor rides on
// the cars (ModeContent.h).

#include <set>

#include "content/modes/ModeBlocks.h"
#include "content/modes/ModeBuilders.h"
#include "content/stage/StageData.h"
#include "engine/base/TextForm.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/modes/mode11/M11_CarCollider.h"
#include "game/modes/mode11/M11_Collider.h"
#include "game/modes/mode11/M11_ColliderZombie.h"
#include "game/modes/mode11/M11_ZombieManager.h"
#include "game/modes/mode11/M11_碎块Component.h"
#include "game/stage/ModeUI.h"

namespace content {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using mode_blocks::Block;
using mode_blocks::Collision;

namespace {

struct Part {
    std::string name;
    Vector3 base;  ///< bottom centre in the zombie's frame
    Vector3 size;
    float mass;
    engine::Color colour;
};

/// The zombie's parts that pass their checks.
std::vector<Part> Parts(const Mode11File& data, const std::string& file) {
    std::vector<Part> parts;
    std::set<std::string> names;
    for (size_t i = 0; i < data.zombieParts.size(); ++i) {
        const ZombiePart& p = data.zombieParts[i];
        std::string problem;
        const auto centre = PositionOf(p.center, problem);
        const auto size = centre ? SizeOf(p.size, problem) : std::nullopt;
        const auto colour = size ? ColourOf(p.colour, problem) : std::nullopt;
        if (colour && !(p.mass >= 0.1f && p.mass <= 1000.0f)) problem = "mass needs 0.1 to 1000 kg";
        if (colour && problem.empty() && (p.name.empty() || !names.insert(p.name).second))
            problem = "a part needs a name of its own";
        if (!colour || !problem.empty()) {
            RefuseEntry(file, engine::Format("zombieParts[{0}] \"{1}\"", static_cast<int>(i), p.name), problem);
            continue;
        }
        parts.push_back(Part{p.name, *centre - Vector3(0.0f, size->y * 0.5f, 0.0f), *size, p.mass, *colour});
    }
    return parts;
}

/// One zombie: its parts, each a body, the others jointed to the hub.
void BuildZombie(SceneObject& group, const std::string& name, Vector3 at, const std::vector<Part>& parts,
                 const Mode11File& data) {
    SceneObject& zombie = SceneObject::Create(name, group);
    zombie.GetTransform().SetLocalPosition(at);
    std::vector<SceneObject*> made;
    engine::Rigidbody* hub = nullptr;
    for (const Part& p : parts) {
        // The part's name carries the zombie's, so every part of the stage is named apart.
        SceneObject& part = Block(zombie, name + " " + p.name, p.base, Quaternion::Identity, p.size, p.colour,
                                  Collision::Solid);
        part.SetTag(M11_ColliderZombie::kPartTag);
        part.AddComponent<engine::Rigidbody>().SetMass(p.mass);
        part.AddComponent<M11_Collider>();
        made.push_back(&part);
        if (p.name == data.hub) {
            hub = part.GetComponent<engine::Rigidbody>();
            part.AddComponent<M11_碎块Component>();
        }
    }
    if (!hub) return;  // without a hub the parts stand loose
    for (SceneObject* part : made) {
        if (part->GetComponent<engine::Rigidbody>() == hub) continue;
        auto& joint = part->AddComponent<engine::FixedJoint>();
        joint.SetConnectedBody(hub);
        joint.SetBreakForce(data.breakForce);
    }
}

void BuildGroups(SceneObject& area, const Mode11File& data, const std::string& file) {
    SceneObject& managerObject = SceneObject::Create("M11_ZombieManager", area);
    auto& manager = managerObject.AddComponent<M11_ZombieManager>();
    const std::vector<Part> parts = Parts(data, file);
    for (size_t g = 0; g < data.groups.size(); ++g) {
        const ZombieGroup& group = data.groups[g];
        const std::string groupName = group.name.empty() ? engine::Format("Level {0}", static_cast<int>(g) + 1) : group.name;
        SceneObject& groupObject = SceneObject::Create("Zombies " + groupName, managerObject);
        for (size_t z = 0; z < group.zombies.size(); ++z) {
            const std::vector<float>& xz = group.zombies[z];
            if (xz.size() != 2 || !(std::abs(xz[0]) <= 100.0f && std::abs(xz[1]) <= 100.0f)) {
                RefuseEntry(file, engine::Format("groups[{0}].zombies[{1}]", static_cast<int>(g), static_cast<int>(z)),
                                "a zombie's place needs [x, z] within 100 m of the area");
                continue;
            }
            BuildZombie(groupObject, engine::Format("{0} Zombie{1}", groupName, static_cast<int>(z) + 1),
                        Vector3(xz[0], 0.0f, xz[1]), parts, data);
        }
        manager.zombieList.emplace_back(&groupObject);
    }
}

/// A box of the area's data at its place, or nothing (logged).
std::optional<std::pair<Vector3, Vector3>> PlaceOf(const PlacedBox& b, const std::string& file, const std::string& entry) {
    std::string problem;
    const auto position = PositionOf(b.position, problem);
    const auto size = position ? SizeOf(b.size, problem) : std::nullopt;
    if (!size) {
        RefuseEntry(file, entry, problem);
        return std::nullopt;
    }
    return std::pair{*position, *size};
}

void BuildContactZone(SceneObject& area, const Mode11File& data, const std::string& file) {
    if (const auto place = PlaceOf(data.contactZone, file, "contactZone"))
        Block(area, "M11_CarCollider", place->first, Quaternion::Identity, place->second, std::nullopt, Collision::Trigger)
            .AddComponent<M11_CarCollider>();
}

void BuildFloor(SceneObject& area, const Mode11File& data, const std::string& file) {
    if (const auto place = PlaceOf(data.floor, file, "floor"))
        Block(area, "Floor", place->first, Quaternion::Identity, place->second, std::nullopt, Collision::Solid);
}

}  // namespace

void BuildMode11Area(const Mode11File& data, const std::string& file) {
    std::string problem;
    const auto pose = PoseOf(PlacedPoint{"", data.area.position, data.area.yaw}, problem);
    if (!pose) {
        RefuseEntry(file, "area", problem + " (no Mode 11 objects are built)");
        return;
    }
    SceneObject& area = SceneObject::Create("Mode11Area");
    area.GetTransform().SetPositionAndRotation(pose->position, pose->rotation);
    area.AddComponent<ModeUI>().showMode = GameContentModeEnum::Mode11;
    BuildGroups(area, data, file);
    BuildContactZone(area, data, file);
    BuildFloor(area, data, file);
}

}  // namespace content
