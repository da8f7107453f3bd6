/*
 * Turns the track layout and the scenery entries into meshes, materials and box colliders, and
 * sets the sky and fog. DressTrack drives it all: it textures the road and ground the track
 * already has, then hangs the kerbs, start line, barriers, trees and buildings under one object
 * below the track's root. The builders collect shapes in a MeshBuilder, those along the track
 * placing them by distance round the loop, and Draw turns each result into a mesh with a renderer.
 * Solid pieces get colliders on objects of their own, with the same place and size as the drawn
 * shape. Meshes, materials and textures are created in the engine's asset store.
 */
#include "content/stage/StageScenery.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/driving/DrivingContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/TextForm.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::procedural::MeshBuilder;
using racingkit::TrackBuilder;
using racingkit::TrackLayout;

namespace {

constexpr Color kKerbRed{0.82f, 0.10f, 0.08f, 1.0f};
constexpr Color kKerbWhite{0.94f, 0.94f, 0.92f, 1.0f};
constexpr Color kBarrierRed{0.78f, 0.12f, 0.10f, 1.0f};
constexpr Color kBarrierWhite{0.90f, 0.90f, 0.88f, 1.0f};
constexpr Color kTrunk{0.36f, 0.24f, 0.14f, 1.0f};
constexpr Color kPine{0.15f, 0.40f, 0.20f, 1.0f};
constexpr Color kLeaves{0.30f, 0.56f, 0.22f, 1.0f};
constexpr Color kRoof{0.30f, 0.31f, 0.33f, 1.0f};
constexpr float kBayWidth = 4.0f;      ///< metres of building front per window
constexpr float kFloorHeight = 3.5f;   ///< metres per floor
constexpr int kTextureBays = 4;        ///< windows each way in the window texture
// With the road at 2 cm this leaves 1.5 cm between the surfaces. Raising the road to this height
// would make the two flicker through each other.
constexpr float kKerbLift = 0.035f;    ///< above the ground (the road lies 2 cm up)
constexpr float kTurnExtension = 20.0f;  ///< kerbs and barriers reach this far into the straights

engine::AssetStore& Assets() { return engine::Engine::Current().Assets(); }

// The colour is set to white so that it does not tint the texture.
engine::Material& Material(const std::string& name, engine::Texture* texture = nullptr) {
    auto& m = Assets().Create<engine::Material>(name);
    m.SetColor(engine::Material::kColor, Color::White);
    if (texture) m.SetMainTexture(texture);
    return m;
}

// The materials go by submesh. Callers without a texture pass a single null entry, as their
// colours are already in the mesh.
void Draw(SceneObject& o, engine::MeshData data, const std::string& name, std::vector<engine::Material*> materials) {
    auto& mesh = Assets().Create<engine::Mesh>(name, std::move(data));
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterials(materials);
}

/// A colour varied a little by a place, so rows of trees are not all alike.
Color Vary(Color c, Vector3 at) {
    // The sine is brought to the range 0 to 1, so the factor runs from 0.88 to 1.12 and is exactly
    // 1 at the origin. It depends on the place alone, so a tree keeps its colour from run to run.
    // The caps below stop bright channels from passing 1.
    const float k = 0.88f + 0.24f * (0.5f + 0.5f * std::sin(at.x * 12.9898f + at.z * 78.233f));
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

/// The stretches of the two turns, a little into the straights on each side: [from, to].
std::vector<std::pair<float, float>> TurnStretches(const TrackLayout& l) {
    // Distances run along the loop: straight, half circle, straight, half circle. With a straight
    // of 200 and a radius of 50, T is about 157, so the stretches are 180 to 377 and 537 to 734.
    // The loop is only about 714 long, so the second one runs 20 past its end, and PointAt and
    // HeadingAt are asked for distances beyond one lap.
    const float S = l.straightLength, T = engine::Mathf::PI * l.turnRadius;
    return {{S - kTurnExtension, S + T + kTurnExtension}, {2.0f * S + T - kTurnExtension, 2.0f * S + 2.0f * T + kTurnExtension}};
}

// Points to the right of travel: up crossed with a heading along +Z gives +X. Adding it moves
// towards the right edge, subtracting it towards the left.
Vector3 Side(const TrackLayout& l, float s) { return Vector3::Cross(Vector3::Up, TrackBuilder::HeadingAt(l, s)); }

void TextureRoadAndGround(const racingkit::BuiltTrack& track, const TrackLayout& l, const SceneryLayout& scenery) {
    if (auto* road = track.road ? track.road->GetComponent<engine::MeshRenderer>() : nullptr) {
        engine::procedural::RoadStyle style;
        style.dashes = 1;  // one dash each road width along: a dash every 16 m on the shipped track
        auto& texture = Assets().Adopt(engine::procedural::RoadTexture(256, style));
        road->SetSharedMaterial(&Material("TrackRoad", &texture));
    }
    if (auto* ground = track.ground ? track.ground->GetComponent<engine::MeshRenderer>() : nullptr) {
        auto& texture = Assets().Adopt(engine::procedural::GroundTexture(256, {0.36f, 0.56f, 0.25f, 1.0f}));
        engine::Material& material = Material("TrackGround", &texture);
        // Half the ground's width, from the middle of the loop out past the road. With radius 50,
        // road 16 and margin 42 it is 100; a straight of 200 and a tile of 10 then repeat the
        // texture 20 times across and 40 times along.
        const float reach = l.turnRadius + l.roadWidth * 0.5f + l.groundMargin;
        // The lower limit also keeps a tile size of 0 from dividing by zero.
        const float tile = std::max(1.0f, scenery.groundTile);
        material.SetVector(engine::Material::kMainTextureScale,
                           {2.0f * reach / tile, (l.straightLength + 2.0f * reach) / tile, 0.0f, 0.0f});
        ground->SetSharedMaterial(&material);
    }
}

/// Red and white blocks along both edges of the turns.
void BuildKerbs(SceneObject& root, const TrackLayout& l, const SceneryLayout& scenery) {
    // The minimum length is what lets the loop below end: a length of 0 would never move it
    // forward.
    const float width = std::max(0.1f, scenery.kerbWidth), length = std::max(0.5f, scenery.kerbLength);
    MeshBuilder kerbs;
    for (const auto& [from, to] : TurnStretches(l)) {
        // The count restarts for each turn, so both begin with a red block, and the two edges have
        // the same colour at the same distance.
        int block = 0;
        for (float s = from; s < to; s += length, ++block) {
            // The last block is cut short at the end of the stretch: from 376 with a length of 2,
            // it stops at 377 if the stretch does.
            const float e = std::min(to, s + length);
            for (float edge : {-1.0f, 1.0f}) {
                const float inner = edge * l.roadWidth * 0.5f, outer = edge * (l.roadWidth * 0.5f + width);
                const Vector3 lift{0.0f, kKerbLift, 0.0f};
                // The corners go inner, outer at the start, then outer, inner at the end. A
                // block's end points are computed exactly as the next block's start points, so
                // neighbours meet without gaps on the curve.
                const Vector3 a = TrackBuilder::PointAt(l, s) + Side(l, s) * inner + lift;
                const Vector3 b = TrackBuilder::PointAt(l, s) + Side(l, s) * outer + lift;
                const Vector3 c = TrackBuilder::PointAt(l, e) + Side(l, e) * outer + lift;
                const Vector3 d = TrackBuilder::PointAt(l, e) + Side(l, e) * inner + lift;
                kerbs.Quad(a, b, c, d, Vector3::Up, block % 2 == 0 ? kKerbRed : kKerbWhite);
            }
        }
    }
    Draw(SceneObject::Create("Kerbs", root), kerbs.Build(), "TrackKerbs", {nullptr});
}

void BuildStartLine(SceneObject& root, const TrackLayout& l, const SceneryLayout& scenery) {
    const float half = std::max(0.5f, scenery.startLineLength) * 0.5f;
    const Vector3 lift{0.0f, kKerbLift, 0.0f};
    const float w = l.roadWidth * 0.5f;
    // All four corners use the side direction at the line itself rather than at their own
    // distance, which keeps the front and back edges of the band parallel.
    const Vector3 a = TrackBuilder::PointAt(l, l.startLine - half) - Side(l, l.startLine) * w + lift;
    const Vector3 b = TrackBuilder::PointAt(l, l.startLine - half) + Side(l, l.startLine) * w + lift;
    const Vector3 c = TrackBuilder::PointAt(l, l.startLine + half) + Side(l, l.startLine) * w + lift;
    const Vector3 d = TrackBuilder::PointAt(l, l.startLine + half) - Side(l, l.startLine) * w + lift;
    MeshBuilder line;
    // Squares of half a metre: the checker texture holds 8 by 8 of them.
    line.Quad(a, b, c, d, Vector3::Up, Color::White, {l.roadWidth / 4.0f, half * 2.0f / 4.0f});
    auto& texture = Assets().Adopt(engine::procedural::CheckerTexture(64, 8, {0.08f, 0.08f, 0.09f, 1.0f}, kKerbWhite));
    Draw(SceneObject::Create("StartLine", root), line.Build(), "TrackStartLine", {&Material("StartLine", &texture)});
}

/// Walls of alternating red and white blocks round the outside of the turns, each solid.
void BuildBarriers(SceneObject& root, const TrackLayout& l, const SceneryLayout& scenery) {
    constexpr float kSegment = 4.0f, kThickness = 0.6f;
    const float height = std::max(0.2f, scenery.barrierHeight);
    // The offset is measured from the road's edge and is at least 1 m, so a wall cannot stand on
    // the road.
    const float offset = l.roadWidth * 0.5f + std::max(1.0f, scenery.barrierOffset);
    SceneObject& barriers = SceneObject::Create("Barriers", root);
    MeshBuilder mesh;
    // The count runs on through both turns, which keeps the block names unique and the colours
    // alternating.
    int n = 0;
    for (const auto& [from, to] : TurnStretches(l)) {
        // A segment is placed only if its middle lies inside the stretch, so the wall may end up
        // to half a segment short or over: a stretch of 10 gets two segments (8 m), one of 11 gets
        // three (12 m).
        for (float s = from; s + kSegment * 0.5f < to; s += kSegment, ++n) {
            const float mid = s + kSegment * 0.5f;
            const Vector3 heading = TrackBuilder::HeadingAt(l, mid);
            // The loop turns right, so the outside of a turn lies to the left.
            const Vector3 at = TrackBuilder::PointAt(l, mid) - Side(l, mid) * offset + Vector3{0.0f, height * 0.5f, 0.0f};
            const Quaternion facing = Quaternion::LookRotation(heading, Vector3::Up);
            const Vector3 size{kThickness, height, kSegment * 1.02f};
            // The same position and rotation place the drawn box here and the collider's object
            // below; changing one alone would part the visible wall from the solid one.
            mesh.SetTransform(engine::Matrix4x4::TRS(at, facing, Vector3::One));
            mesh.Box(size, n % 2 == 0 ? kBarrierRed : kBarrierWhite);
            // A dark strip centred on the wall's top edge. On a wall 1 m high it is 0.12 high and
            // stands 0.06 above the top. It is slightly wider and longer than the wall so that
            // their faces do not coincide, and the collider leaves it out.
            mesh.Box({kThickness * 1.02f, height * 0.12f, kSegment * 1.03f}, Color(0.2f, 0.2f, 0.22f, 1.0f),
                     {0.0f, height * 0.5f, 0.0f});
            SceneObject& block = SceneObject::Create(engine::Format("Barrier {0}", n), barriers);
            block.GetTransform().SetPositionAndRotation(at, facing);
            block.AddComponent<engine::BoxCollider>().SetSize(size);
        }
    }
    Draw(barriers, mesh.Build(), "TrackBarriers", {nullptr});
}

// The offsets are in unscaled metres from the foot and the scale works about that point, so a tree
// of any size stands on the ground: the trunk, 1.2 high and centred at 0.6, starts at 0.
void AddPine(MeshBuilder& b, Vector3 foot, float scale) {
    b.SetTransform(engine::Matrix4x4::TRS(foot, Quaternion::Identity, Vector3::One * scale));
    b.Box({0.35f, 1.2f, 0.35f}, kTrunk, {0.0f, 0.6f, 0.0f});
    const Color green = Vary(kPine, foot);
    b.TaperedBox({2.8f, 1.7f, 2.8f}, {1.1f, 1.1f}, 0.0f, green, {0.0f, 1.85f, 0.0f});
    b.TaperedBox({2.2f, 1.5f, 2.2f}, {0.6f, 0.6f}, 0.0f, green, {0.0f, 3.0f, 0.0f});
    b.TaperedBox({1.4f, 1.3f, 1.4f}, {0.0f, 0.0f}, 0.0f, green, {0.0f, 4.1f, 0.0f});
}

void AddRoundTree(MeshBuilder& b, Vector3 foot, float scale) {
    b.SetTransform(engine::Matrix4x4::TRS(foot, Quaternion::Identity, Vector3::One * scale));
    b.Box({0.4f, 1.8f, 0.4f}, kTrunk, {0.0f, 0.9f, 0.0f});
    const Color green = Vary(kLeaves, foot);
    b.Sphere(1.6f, 7, 5, green, {0.0f, 2.9f, 0.0f});
    // The smaller crown takes its tint from a point beside the foot and varies the already varied
    // green, so the two crowns differ in shade.
    b.Sphere(1.0f, 6, 4, Vary(green, foot + Vector3{3.0f, 0.0f, 1.0f}), {0.7f, 3.6f, 0.4f});
}

/// A block's four fronts with windows (submesh 0) and its roof (submesh 1), in place.
void AddBuilding(MeshBuilder& facades, MeshBuilder& roofs, Vector3 foot, Vector3 size, float yaw, Color wall) {
    const engine::Matrix4x4 place = engine::Matrix4x4::TRS(foot, Quaternion::Euler(0.0f, yaw, 0.0f), Vector3::One);
    facades.SetTransform(place);
    roofs.SetTransform(place);
    const float x = size.x * 0.5f, z = size.z * 0.5f, h = size.y;
    // The quad wants texture repeats, and one repeat holds 4 rows of windows. A height of 12 gives
    // 3.43, rounded to 3 floors, so 0.75 repeats. Rounding to whole floors avoids windows cut off
    // at the top.
    const float floors = std::max(1.0f, std::round(h / kFloorHeight)) / kTextureBays;
    auto front = [&](Vector3 a, Vector3 b, Vector3 normal, float width) {
        // The same sum across the front: a width of 20 makes 5 bays, so 1.25 repeats, and even a
        // narrow front gets one window.
        const float bays = std::max(1.0f, std::round(width / kBayWidth)) / kTextureBays;
        facades.Quad(a, b, b + Vector3{0.0f, h, 0.0f}, a + Vector3{0.0f, h, 0.0f}, normal, wall, {bays, floors});
    };
    // Each front starts at the ground corner where its neighbour ends, going round the block in
    // one direction, so all four wind alike. Swapping a pair of corners would turn that front
    // round.
    front({-x, 0.0f, z}, {x, 0.0f, z}, Vector3::Forward, size.x);
    front({x, 0.0f, -z}, {-x, 0.0f, -z}, Vector3::Back, size.x);
    front({x, 0.0f, z}, {x, 0.0f, -z}, Vector3::Right, size.z);
    front({-x, 0.0f, -z}, {-x, 0.0f, z}, Vector3::Left, size.z);
    // The slab is 0.3 thick and centred 0.15 above the walls, so it rests on their top. The
    // smaller box on it begins 0.2 above the walls, sunk 0.1 into the slab so that no gap shows.
    roofs.Box({size.x, 0.3f, size.z}, kRoof, {0.0f, h + 0.15f, 0.0f});
    roofs.Box({size.x * 0.3f, 1.4f, size.z * 0.25f}, Color(0.55f, 0.56f, 0.58f, 1.0f), {size.x * 0.15f, h + 0.9f, 0.0f});
}

void BuildTreesAndBuildings(SceneObject& root, const StageData& data) {
    const SceneryLayout& scenery = data.layout.scenery;
    MeshBuilder trees;
    int treeCount = 0;
    for (size_t i = 0; i < scenery.trees.size(); ++i) {
        const SceneryTree& t = scenery.trees[i];
        std::string problem;
        const auto foot = PositionOf(t.position, problem);
        // The range is written as a negated "inside" test so that a scale that is not a number is
        // refused too; "too small or too large" would let it through.
        if (!foot || !(t.scale > 0.1f && t.scale < 10.0f) || (t.kind != "pine" && t.kind != "round")) {
            RefuseEntry(data.layoutFile, engine::Format("scenery.trees[{0}]", static_cast<int>(i)),
                        foot ? "kind must be pine or round and scale 0.1 … 10" : problem);
            continue;
        }
        (t.kind == "pine" ? AddPine : AddRoundTree)(trees, *foot, t.scale);
        ++treeCount;
    }
    // With no tree accepted, neither the object nor an empty mesh is made.
    if (treeCount > 0) Draw(SceneObject::Create("Trees", root), trees.Build(), "TrackTrees", {nullptr});

    SceneObject& blocks = SceneObject::Create("Buildings", root);
    const int viewBlock = ViewBlockLayer();
    MeshBuilder facades, roofs;
    int buildingCount = 0;
    for (size_t i = 0; i < scenery.buildings.size(); ++i) {
        const SceneryBuilding& b = scenery.buildings[i];
        const std::string entry = engine::Format("scenery.buildings[{0}]", static_cast<int>(i));
        std::string problem;
        const auto foot = PositionOf(b.position, problem);
        // The size is read only after the position was good, so the problem text still describes
        // the first failure.
        const auto size = foot ? PositionOf(b.size, problem) : std::nullopt;
        const auto wall = ColourFromNumbers(b.colour);
        if (!foot || !size || size->x < 1.0f || size->y < 1.0f || size->z < 1.0f || !wall) {
            RefuseEntry(data.layoutFile, entry, !foot || !size ? problem : "size must be 1 m or more each way and colour [r, g, b]");
            continue;
        }
        AddBuilding(facades, roofs, *foot, *size, b.yaw, *wall);
        // Only accepted buildings are counted, so the names run without gaps and may differ from
        // the index an error gives.
        SceneObject& block = SceneObject::Create(engine::Format("Building {0}", buildingCount++), blocks);
        // A negative layer number means there is none to set, and the block stays on its default
        // layer.
        if (viewBlock >= 0) block.SetLayer(viewBlock);
        // The drawn building is built up from its foot, but a box collider is centred on its
        // object, so the object is raised by half the height: 5 m for a building of 10 m. The
        // pieces on the roof are not solid.
        block.GetTransform().SetPositionAndRotation(*foot + Vector3{0.0f, size->y * 0.5f, 0.0f},
                                                         Quaternion::Euler(0.0f, b.yaw, 0.0f));
        block.AddComponent<engine::BoxCollider>().SetSize(*size);
    }
    if (buildingCount == 0) return;
    // Fronts and roofs in one mesh: submesh 0 with the window texture, 1 plain.
    engine::MeshData facadeData = facades.Build(), roofData = roofs.Build();
    auto& texture = Assets().Adopt(engine::procedural::WindowTexture(256, kTextureBays, {0.95f, 0.95f, 0.93f, 1.0f},
                                                                      {0.20f, 0.28f, 0.38f, 1.0f},
                                                                      {1.0f, 0.88f, 0.55f, 1.0f}, 0.2f));
    Draw(SceneObject::Create("Fronts", blocks), std::move(facadeData), "TrackBuildingFronts",
         {&Material("BuildingFronts", &texture)});
    // The roofs are drawn by an object of their own, without a material, since only the fronts
    // carry the window texture.
    Draw(SceneObject::Create("Roofs", blocks), std::move(roofData), "TrackBuildingRoofs", {nullptr});
}

void SetSkyAndFog() {
    engine::RenderSettings& sky = engine::RenderSettings::Current();
    sky.skyTopColor = {0.18f, 0.42f, 0.82f, 1.0f};
    sky.skyHorizonColor = {0.80f, 0.88f, 0.96f, 1.0f};
    sky.skyGroundColor = {0.52f, 0.58f, 0.50f, 1.0f};
    sky.ambientLight = {0.42f, 0.45f, 0.52f, 1.0f};
    sky.fog = true;
    // The fog takes the horizon's colour, so distant ground and buildings fade into the sky rather
    // than into a visible band. Change the two together.
    sky.fogColor = sky.skyHorizonColor;
    sky.fogStartDistance = 90.0f;
    sky.fogEndDistance = 480.0f;
}

}  // namespace

void DressTrack(const racingkit::BuiltTrack& track, const StageData& data) {
    // Set before the root is checked, so the sky and fog apply even when there is no root to hang
    // scenery on.
    SetSkyAndFog();
    SceneObject* root = track.root.Get();
    if (!root) return;
    const TrackLayout& l = data.layout.track.layout;
    const SceneryLayout& scenery = data.layout.scenery;
    // This changes renderers the track already has and skips a missing road or ground, so it needs
    // no parent; everything after it is created under the new object.
    TextureRoadAndGround(track, l, scenery);
    SceneObject& dressing = SceneObject::Create("Scenery", *root);
    BuildKerbs(dressing, l, scenery);
    BuildStartLine(dressing, l, scenery);
    BuildBarriers(dressing, l, scenery);
    BuildTreesAndBuildings(dressing, data);
}

}  // namespace content
