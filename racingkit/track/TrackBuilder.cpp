/*
 * Turns a layout of two straights joined by two half circles into scene objects under one root.
 * Build checks the layout, then places the road, checkpoints, waypoints and grid by their distance
 * along the centre line, which PointAt and HeadingAt turn into a position and a direction. Both
 * wrap the distance, so values below 0 or beyond a lap are fine. Attach then hands the finished
 * containers to a race manager.
 */
#include "racingkit/track/TrackBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "engine/core/Engine.h"
#include "engine/core/AssetStore.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "racingkit/race/Checkpoint.h"
#include "racingkit/race/RaceManager.h"
#include "vehicle/Waypoint.h"

namespace racingkit {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = engine::Mathf::PI;

/// Distance wrapped into [0, lap).
float Wrap(const TrackLayout& l, float s) {
    const float lap = l.LapLength();
    s = std::fmod(s, lap);
    // fmod keeps the sign of its input: on a 400 m lap, -12 stays -12 and becomes 388 here.
    return s < 0.0f ? s + lap : s;
}

Quaternion Facing(Vector3 heading) { return Quaternion::LookRotation(heading, Vector3::Up); }

/// A mesh asset that lives with the engine, drawn with a flat colour.
void Draw(SceneObject& o, engine::MeshData data, const std::string& name, engine::Color colour) {
    auto& assets = engine::Engine::Current().Assets();
    engine::Mesh& mesh = assets.Create<engine::Mesh>(name, std::move(data));
    engine::Material& material = assets.Create<engine::Material>(name);
    material.SetColor(engine::Material::kColor, colour);
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&material);
}

/// Triangles (a, b, c) wound clockwise seen from above, so they face +Y.
void Quad(std::vector<uint32_t>& indices, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // The corners go round the quad in order, and both triangles share the diagonal from a to c.
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

engine::MeshData Finish(std::vector<Vector3> vertices, std::vector<Vector2> uv, std::vector<uint32_t> indices) {
    engine::MeshData data;
    // Every normal points straight up, so this suits level surfaces only.
    std::vector<Vector3> normals(vertices.size(), Vector3::Up);
    data.SetVertices(std::move(vertices));
    data.SetNormals(std::move(normals));
    data.SetUV(std::move(uv));
    data.SetIndexBuffer(std::move(indices));
    data.RecalculateBounds();
    return data;
}

/// A flat grid over the loop and its margin, at y = 0.
engine::MeshData GroundMesh(const TrackLayout& l) {
    const float reach = l.turnRadius + l.roadWidth * 0.5f + l.groundMargin;
    // The straights lie at x = 0 and x = 2 · turnRadius, so the loop is centred on x = turnRadius.
    // With radius 30, road width 10 and margin 20, reach is 55 and x runs from -25 to 85.
    const float x0 = l.turnRadius - reach, x1 = l.turnRadius + reach;
    const float z0 = -reach, z1 = l.straightLength + reach;
    const int n = l.groundDivisions;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            vertices.emplace_back(x0 + (x1 - x0) * u, 0.0f, z0 + (z1 - z0) * v);
            uv.emplace_back(u, v);
        }
    std::vector<uint32_t> indices;
    // Vertices were added row by row with n + 1 in each, so n = 2 gives 9 vertices and 4 quads.
    const auto at = [n](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) Quad(indices, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    return Finish(std::move(vertices), std::move(uv), std::move(indices));
}

/// A ribbon along the centre line, one segment per `step` metres.
engine::MeshData RoadMesh(const TrackLayout& l) {
    const float lap = l.LapLength();
    // Rounding up keeps segments at 4 m or less: a 402 m lap gets 101 of about 3.98 m. Very short
    // laps still get 8.
    const int segments = std::max(8, static_cast<int>(std::ceil(lap / 4.0f)));
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int k = 0; k < segments; ++k) {
        const float s = lap * static_cast<float>(k) / static_cast<float>(segments);
        const Vector3 c = TrackBuilder::PointAt(l, s);
        // Up crossed with the heading points to the driver's right: heading +Z gives +X.
        const Vector3 right = Vector3::Cross(Vector3::Up, TrackBuilder::HeadingAt(l, s));
        const Vector3 half = right * (l.roadWidth * 0.5f);
        // The road lies 2 cm above the ground mesh, as two surfaces at the same height would
        // flicker.
        vertices.push_back(c - half + Vector3(0.0f, 0.02f, 0.0f));
        vertices.push_back(c + half + Vector3(0.0f, 0.02f, 0.0f));
        uv.emplace_back(0.0f, s / l.roadWidth);
        uv.emplace_back(1.0f, s / l.roadWidth);
    }
    std::vector<uint32_t> indices;
    for (int k = 0; k < segments; ++k) {
        // The modulo closes the loop: with 101 segments, the last one joins vertices 200 and 201
        // to 0 and 1.
        const auto left = static_cast<uint32_t>(2 * k), next = static_cast<uint32_t>(2 * ((k + 1) % segments));
        Quad(indices, left, next, next + 1, left + 1);
    }
    return Finish(std::move(vertices), std::move(uv), std::move(indices));
}

SceneObject& Container(SceneObject& root, const char* name) { return SceneObject::Create(name, root); }

SceneObject& PlaceAt(SceneObject& parent, std::string name, Vector3 position, Vector3 heading) {
    SceneObject& o = SceneObject::Create(std::move(name), parent);
    o.GetTransform().SetPositionAndRotation(position, Facing(heading));
    return o;
}

}  // namespace

bool TrackBuilder::InTurn(const TrackLayout& l, float distance) {
    const float s = Wrap(l, distance);
    const float S = l.straightLength, T = kPi * l.turnRadius;
    // A lap runs straight, turn, straight, turn. With S = 100 and radius 30, T is about 94.2, so
    // the turns cover 100 to 194.2 and 294.2 to the end of the lap.
    return (s >= S && s < S + T) || s >= 2.0f * S + T;
}

Vector3 TrackBuilder::PointAt(const TrackLayout& l, float distance) {
    const float s = Wrap(l, distance);
    const float S = l.straightLength, R = l.turnRadius, T = kPi * R;
    if (s < S) return {0.0f, 0.0f, s};
    if (s < S + T) {
        // Arc length divided by radius gives the angle. This turn goes round (R, S), from x = 0 at
        // angle 0 to x = 2R at angle pi; the last one goes round (R, 0) back to the origin.
        const float a = (s - S) / R;
        return {R - R * std::cos(a), 0.0f, S + R * std::sin(a)};
    }
    if (s < 2.0f * S + T) return {2.0f * R, 0.0f, S - (s - S - T)};
    const float a = (s - 2.0f * S - T) / R;
    return {R + R * std::cos(a), 0.0f, -R * std::sin(a)};
}

// These are the derivatives of PointAt by distance, hence unit vectors. Change the two methods
// together, or objects will face off the line.
Vector3 TrackBuilder::HeadingAt(const TrackLayout& l, float distance) {
    const float s = Wrap(l, distance);
    const float S = l.straightLength, R = l.turnRadius, T = kPi * R;
    if (s < S) return {0.0f, 0.0f, 1.0f};
    if (s < S + T) {
        const float a = (s - S) / R;
        return {std::sin(a), 0.0f, std::cos(a)};
    }
    if (s < 2.0f * S + T) return {0.0f, 0.0f, -1.0f};
    const float a = (s - 2.0f * S - T) / R;
    return {-std::sin(a), 0.0f, -std::cos(a)};
}

std::optional<BuiltTrack> TrackBuilder::Build(const TrackLayout& l, SceneObject* parent) {
    // Checked before anything is created, so a refused layout leaves no objects behind.
    if (auto problems = l.Validate(); !problems.empty()) {
        engine::Log::Error("Track layout refused: " + engine::text::Join(problems, "; "));
        return std::nullopt;
    }
    BuiltTrack track;
    SceneObject& root = parent ? SceneObject::Create("Track", *parent) : SceneObject::Create("Track");
    track.root = &root;

    SceneObject& ground = Container(root, "Ground");
    Draw(ground, GroundMesh(l), "TrackGround", engine::Color(0.36f, 0.52f, 0.30f, 1.0f));
    // Must follow Draw, which adds the mesh filter read here. The road gets no collider, so this
    // surface is the one to drive on.
    ground.AddComponent<engine::MeshCollider>().SetSharedMesh(ground.GetComponent<engine::MeshFilter>()->SharedMesh());
    track.ground = &ground;

    SceneObject& road = Container(root, "Road");
    Draw(road, RoadMesh(l), "TrackRoad", engine::Color(0.22f, 0.22f, 0.24f, 1.0f));
    track.road = &road;

    const float lap = l.LapLength();
    SceneObject& checkpoints = Container(root, "Checkpoints");
    for (int k = 0; k < l.checkpointCount; ++k) {
        // Checkpoint 0 falls on the start line, as lap counting expects of the first gate. With
        // the line at 20, a 400 m lap and 4 checkpoints, they stand at 20, 120, 220 and 320.
        const float s = l.startLine + lap * static_cast<float>(k) / static_cast<float>(l.checkpointCount);
        SceneObject& o = PlaceAt(checkpoints, engine::Format("Checkpoint {0}", k), PointAt(l, s), HeadingAt(l, s));
        auto& checkpoint = o.AddComponent<Checkpoint>();
        checkpoint.halfWidth = l.roadWidth * 0.5f + l.checkpointMargin;
        checkpoint.halfHeight = l.checkpointHalfHeight;
    }
    track.checkpoints = &checkpoints;

    SceneObject& waypoints = Container(root, "Waypoints");
    // The spacing is adjusted to fit a whole number into the lap: 388 m at 10 m gives 39 waypoints
    // about 9.95 m apart.
    const int count = std::max(3, static_cast<int>(std::lround(lap / l.waypointSpacing)));
    std::vector<vehicle::Waypoint*> chain;
    for (int i = 0; i < count; ++i) {
        // i + 1 puts the first waypoint one step past the start line and the last one on the line
        // itself.
        const float s = l.startLine + lap * static_cast<float>(i + 1) / static_cast<float>(count);
        SceneObject& o = PlaceAt(waypoints, engine::Format("Waypoint {0}", i), PointAt(l, s), HeadingAt(l, s));
        auto& w = o.AddComponent<vehicle::Waypoint>();
        w.radius = l.waypointRadius;
        // Looking ahead by the braking distance slows cars before the turn: with a turn at 100 and
        // 30 m of braking, corner speed applies from 70.
        w.speed = InTurn(l, s) || InTurn(l, s + l.brakingDistance) ? l.cornerSpeed : l.straightSpeed;
        chain.push_back(&w);
    }
    // Linked in a second pass because each waypoint needs the next one to exist; the last leads
    // back to the first.
    for (size_t i = 0; i < chain.size(); ++i) chain[i]->nextPoint = chain[(i + 1) % chain.size()];
    track.waypoints = &waypoints;

    SceneObject& spawnpoints = Container(root, "Spawnpoints");
    const Vector3 lift(0.0f, l.spawnHeight, 0.0f);
    for (int slot = 0; slot < l.gridSlots; ++slot) {
        // This may fall below 0 when the line is near the start of the lap; PointAt then wraps it
        // into the last turn.
        const float s = l.startLine - l.GridDistance(slot);
        const Vector3 heading = HeadingAt(l, s);
        // Even slots stand left of the centre line and odd ones right, a quarter of the road width
        // out: 3 m on a 12 m road.
        const Vector3 side = Vector3::Cross(Vector3::Up, heading) * (l.roadWidth * (slot % 2 == 0 ? -0.25f : 0.25f));
        PlaceAt(spawnpoints, engine::Format("Slot {0}", slot), PointAt(l, s) + side + lift, heading);
    }
    track.spawnpoints = &spawnpoints;

    // Starting behind the line lets the first crossing count as pass 1.
    const float trialStart = l.startLine - l.gridFirstRow;
    track.timeTrialStart = &PlaceAt(root, "TimeTrialStart", PointAt(l, trialStart) + lift, HeadingAt(l, trialStart));
    return track;
}

// Needs a track from a successful Build. Ground, road and root are not passed on.
void TrackBuilder::Attach(RaceManager& manager, const BuiltTrack& track) {
    manager.spawnpointContainer = track.spawnpoints;
    manager.checkpointContainer = track.checkpoints;
    manager.waypointContainer = track.waypoints;
    manager.timeTrialStartPoint = track.timeTrialStart;
}

}  // namespace racingkit
