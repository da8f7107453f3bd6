/*
 * Turns a tuning's look into meshes and wheel objects. LoadVehicleLook drops parts that cannot be
 * built and falls back to the chassis boxes; BuildBody then sorts the remaining parts into three
 * submeshes, one per material. Meshes and the two materials are registered as resources by path on
 * first request and loaded from there afterwards, so vehicles share them. DressWheel adds tyre and
 * rims to one wheel, and BuildVehicleModel combines body and wheels into a standing model without
 * physics.
 */
#include "content/vehicles/VehicleLook.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/json/DataAsset.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using engine::procedural::MeshBuilder;

namespace {

/// What a tuning file holds for the look (the rest is the vehicle package's).
struct LookFile {
    std::optional<VehicleLook> look;

    template <class V>
    void Fields(V& v) {
        v("look", look);
    }
};

constexpr const char* kTrimMaterial = "Materials/VehicleTrim";
constexpr const char* kLampMaterial = "Materials/VehicleLamps";
constexpr const char* kTyreColourRole = "tyre";

struct Role {
    const char* name;
    Color colour;
    bool lamp;
};

// Paint is white because its colour comes from material 0. The lamp flag sends a part to submesh
// 2, drawn unlit; the roles left over go to submesh 1.
constexpr Role kRoles[] = {
    {"paint", Color::White, false},
    {"glass", {0.13f, 0.18f, 0.25f, 1.0f}, false},
    {"trim", {0.26f, 0.27f, 0.29f, 1.0f}, false},  // lighter than the tyres, so bumpers and wheels read apart
    {"chrome", {0.78f, 0.79f, 0.81f, 1.0f}, false},
    {"tyre", {0.09f, 0.09f, 0.10f, 1.0f}, false},
    {"white", {0.93f, 0.94f, 0.95f, 1.0f}, false},
    {"black", {0.07f, 0.07f, 0.08f, 1.0f}, false},
    {"grey", {0.45f, 0.47f, 0.50f, 1.0f}, false},
    {"plate", {0.92f, 0.85f, 0.30f, 1.0f}, false},
    {"headlight", {1.0f, 0.97f, 0.82f, 1.0f}, true},
    {"taillight", {0.92f, 0.08f, 0.06f, 1.0f}, true},
    {"indicator", {1.0f, 0.58f, 0.08f, 1.0f}, true},
    {"redlamp", {1.0f, 0.12f, 0.10f, 1.0f}, true},
    {"bluelamp", {0.15f, 0.38f, 1.0f, 1.0f}, true},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Vector3> Vec3(const std::vector<float>& v) {
    if (v.size() != 3) return std::nullopt;
    // Refuses NaN and infinity as well as anything beyond 50 either way, for sizes as much as for
    // centres.
    for (float x : v)
        if (!std::isfinite(x) || std::fabs(x) > 50.0f) return std::nullopt;
    return Vector3(v[0], v[1], v[2]);
}

/// What is wrong with a part; empty when it can be built.
std::string PartProblem(const LookPart& p) {
    if (p.shape != "box" && p.shape != "taper" && p.shape != "cylinder") return "shape \"" + p.shape + "\" is not box, taper or cylinder";
    if (!Vec3(p.center)) return "center needs 3 numbers within 50 m";
    const auto size = Vec3(p.size);
    if (!size || size->x <= 0.0f || size->y <= 0.0f || size->z <= 0.0f) return "size needs 3 numbers above 0";
    // The negated comparisons refuse NaN; a top of 0 is allowed and closes the taper to an edge or
    // a point.
    if (p.shape == "taper" && (p.top.size() != 2 || !(p.top[0] >= 0.0f) || !(p.top[1] >= 0.0f)))
        return "a taper needs top: [width, length], each 0 or more";
    if (p.shape == "cylinder" && p.axis != "x" && p.axis != "y" && p.axis != "z") return "axis is not x, y or z";
    if (!LookColour(p.colour)) return "colour \"" + p.colour + "\" is no role and no #RRGGBB";
    return {};
}

/// A look of the chassis boxes alone, for a tuning without one.
VehicleLook ChassisLook(const vehicle::VehicleTuning& tuning) {
    VehicleLook look;
    for (const auto& box : tuning.chassis) {
        LookPart part;
        part.center = box.center;
        part.size = box.size;
        look.parts.push_back(part);
    }
    return look;
}

void AddPart(MeshBuilder& builder, const LookPart& p, float mirrorX) {
    // Dereferenced unchecked: centre and size need three numbers Vec3 accepts, and the colour must
    // be one LookColour knows, as PartProblem checks for parts from a file.
    const Vector3 c = *Vec3(p.center), s = *Vec3(p.size);
    // Mirroring moves the centre only: x 0.8 becomes -0.8, and the shape itself is not flipped.
    const Vector3 at{c.x * mirrorX, c.y, c.z};
    const Color colour = *LookColour(p.colour);
    if (p.shape == "taper") {
        builder.TaperedBox(s, {p.top[0], p.top[1]}, p.topShift, colour, at);
    } else if (p.shape == "cylinder") {
        using engine::procedural::Axis;
        const Axis axis = p.axis == "x" ? Axis::X : (p.axis == "y" ? Axis::Y : Axis::Z);
        const float length = axis == Axis::X ? s.x : (axis == Axis::Y ? s.y : s.z);
        // Length is read along the axis and the diameter from one other side: size 0.2, 0.6, 0.5
        // on axis x makes a cylinder 0.2 long with radius 0.3, and the 0.5 goes unused.
        const float diameter = axis == Axis::Y ? s.x : s.y;
        builder.Cylinder(diameter * 0.5f, length, 12, colour, colour, axis, at);
    } else {
        builder.Box(s, colour, at);
    }
}

engine::MeshData BuildBody(const VehicleLook& look) {
    // Submesh 0 paint, 1 fixed colours, 2 lamps.
    MeshBuilder builder;
    // One walk over the parts per submesh, since the builder fills submeshes one after another.
    // NextSubMesh runs even when a pass finds no part, so the numbering stays in line with the
    // three materials.
    for (int pass = 0; pass < 3; ++pass) {
        if (pass > 0) builder.NextSubMesh();
        for (const LookPart& p : look.parts) {
            bool lamp = false;
            LookColour(p.colour, &lamp);
            // Paint is told by its name; a #RRGGBB colour is never a lamp and lands in submesh 1.
            const int partPass = p.colour == "paint" ? 0 : (lamp ? 2 : 1);
            if (partPass != pass) continue;
            AddPart(builder, p, 1.0f);
            if (p.mirror) AddPart(builder, p, -1.0f);
        }
    }
    return builder.Build();
}

engine::Material& SharedMaterial(const char* path, const char* shader) {
    if (!engine::Resources::IsRegistered(path))
        engine::Resources::RegisterAsset(path, [path, shader]() -> std::unique_ptr<engine::Object> {
            auto m = std::make_unique<engine::Material>(path, shader);
            m->SetColor(engine::Material::kColor, Color::White);
            return m;
        });
    return *engine::Resources::Load<engine::Material>(path);
}

/// A mesh built once per engine under a resource path.
engine::Mesh& SharedMesh(const std::string& path, std::function<engine::MeshData()> build) {
    // The path is the whole key: a second call with the same path gets the first mesh and its
    // build is ignored. Whatever shapes a mesh must therefore be in its path, as DressWheel does
    // with style and size.
    if (!engine::Resources::IsRegistered(path))
        engine::Resources::RegisterAsset(path, [path, build]() -> std::unique_ptr<engine::Object> {
            return std::make_unique<engine::Mesh>(path, build());
        });
    return *engine::Resources::Load<engine::Mesh>(path);
}

/// The tyre: a dark many-sided cylinder with a lighter tread band, axle along X.
engine::MeshData TyreMesh(float radius, float width) {
    MeshBuilder b;
    const Color tyre = *LookColour(kTyreColourRole);
    b.Cylinder(radius, width, 18, tyre, Color(0.16f, 0.16f, 0.17f, 1.0f), engine::procedural::Axis::X);
    return b.Build();
}

/// Rim style `style` on both faces of a wheel: a disc, spokes and a hub, so the wheel's spin
/// shows. 0 silver five-spoke, 1 black eight-spoke, 2 gold five-spoke.
engine::MeshData RimMesh(int style, float radius, float width) {
    struct Style {
        Color disc, spokes, hub;
        int count;
    };
    const Style styles[kRimStyles] = {
        {{0.62f, 0.64f, 0.67f, 1.0f}, {0.86f, 0.87f, 0.89f, 1.0f}, {0.30f, 0.31f, 0.33f, 1.0f}, 5},
        {{0.16f, 0.16f, 0.18f, 1.0f}, {0.32f, 0.33f, 0.36f, 1.0f}, {0.75f, 0.10f, 0.10f, 1.0f}, 8},
        {{0.62f, 0.48f, 0.16f, 1.0f}, {0.95f, 0.78f, 0.30f, 1.0f}, {0.25f, 0.22f, 0.18f, 1.0f}, 5},
    };
    const Style& st = styles[std::clamp(style, 0, kRimStyles - 1)];
    MeshBuilder b;
    const float rimRadius = radius * 0.66f;
    for (float side : {-1.0f, 1.0f}) {
        // Layers step outward so none hides another: with width 0.3 the face is at 0.154, the disc
        // ends at 0.159, the spokes at 0.169 and the hub at 0.181.
        const float face = side * (width * 0.5f + 0.004f);
        // Clears the last spoke's rotation from the side before; disc and hub would otherwise be
        // turned and shifted with it.
        b.SetTransform(engine::Matrix4x4::Identity());
        b.Cylinder(rimRadius, 0.01f, 16, st.disc, st.disc, engine::procedural::Axis::X, {face, 0.0f, 0.0f});
        b.Cylinder(radius * 0.16f, 0.03f, 8, st.hub, st.hub, engine::procedural::Axis::X, {face + side * 0.012f, 0.0f, 0.0f});
        for (int i = 0; i < st.count; ++i) {
            const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(st.count);
            b.SetTransform(engine::Matrix4x4::TRS({face + side * 0.008f, 0.0f, 0.0f},
                                                  engine::Quaternion::Euler(angle, 0.0f, 0.0f), Vector3::One));
            // Centred 0.47 of the rim radius out and 0.95 long, a spoke runs from the hub's middle
            // to about 0.945, just inside the disc's edge.
            b.Box({0.014f, rimRadius * 0.95f, radius * 0.11f}, st.spokes, {0.0f, rimRadius * 0.47f, 0.0f});
        }
    }
    return b.Build();
}

std::string Metres(float v) { return engine::FormatFixed(v, 3); }

}  // namespace

std::optional<Color> LookColour(const std::string& role, bool* lamp) {
    // Reset first, so an unknown or #RRGGBB colour reports no lamp.
    if (lamp) *lamp = false;
    for (const Role& r : kRoles)
        if (role == r.name) {
            if (lamp) *lamp = r.lamp;
            return r.colour;
        }
    if (role.size() == 7 && role[0] == '#') {
        int bytes[3];
        for (int i = 0; i < 3; ++i) {
            // Pass i reads characters 1 + 2i and 2 + 2i: in #1A2B3C the first pair is 1 and A,
            // giving 1 * 16 + 10 = 26.
            const int hi = HexDigit(role[static_cast<size_t>(1 + 2 * i)]), lo = HexDigit(role[static_cast<size_t>(2 + 2 * i)]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i] = hi * 16 + lo;
        }
        return Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                static_cast<uint8_t>(bytes[2]), 255);
    }
    return std::nullopt;
}

VehicleLook LoadVehicleLook(const std::string& tuningName, const vehicle::VehicleTuning& tuning) {
    const std::string file = std::string(vehicle::VehicleTuning::kFolder) + tuningName + ".json";
    const auto data = engine::DataAssets::Load<LookFile>("vehicles/" + tuningName);
    if (!data || !data->look || data->look->parts.empty()) return ChassisLook(tuning);
    // Copied whole to keep the look's other fields, such as the tyre width, then refilled with the
    // accepted parts.
    VehicleLook look = *data->look;
    look.parts.clear();
    for (size_t i = 0; i < data->look->parts.size(); ++i) {
        const LookPart& p = data->look->parts[i];
        if (const std::string problem = PartProblem(p); !problem.empty()) {
            engine::Log::Error(engine::Format("{0}: look.parts[{1}] refused: {2}", file, static_cast<int>(i), problem));
            continue;
        }
        look.parts.push_back(p);
    }
    if (look.parts.empty()) return ChassisLook(tuning);
    return look;
}

engine::Mesh& VehicleBodyMesh(const std::string& tuningName, const vehicle::VehicleTuning& tuning) {
    return SharedMesh("Meshes/Vehicles/" + tuningName + "/Body",
                      [look = LoadVehicleLook(tuningName, tuning)] { return BuildBody(look); });
}

engine::Material& VehicleTrimMaterial() { return SharedMaterial(kTrimMaterial, "Lit"); }
// Unlit, so lamps show their full colour in any light.
engine::Material& VehicleLampMaterial() { return SharedMaterial(kLampMaterial, "Unlit"); }

std::vector<SceneObject*> DressWheel(SceneObject& wheelVisual, float radius, float width) {
    const std::string size = Metres(radius) + "x" + Metres(width);
    engine::Mesh& tyre = SharedMesh("Meshes/Vehicles/Tyre " + size, [radius, width] { return TyreMesh(radius, width); });
    wheelVisual.AddComponent<engine::MeshFilter>().SetSharedMesh(&tyre);
    wheelVisual.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&VehicleTrimMaterial());
    std::vector<SceneObject*> rims;
    // Each style is built on the wheel and only style 0 starts active, so changing rims means
    // switching objects on and off. The list follows style order.
    for (int style = 0; style < kRimStyles; ++style) {
        engine::Mesh& mesh = SharedMesh(engine::Format("Meshes/Vehicles/Rim {0} {1}", style, size),
                                        [style, radius, width] { return RimMesh(style, radius, width); });
        SceneObject& rim = SceneObject::Create(engine::Format("Rim {0}", style), wheelVisual);
        rim.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
        rim.AddComponent<engine::MeshRenderer>().SetSharedMaterial(&VehicleTrimMaterial());
        rim.SetActive(style == 0);
        rims.push_back(&rim);
    }
    return rims;
}

void BuildVehicleModel(SceneObject& root, const std::string& tuningName, const vehicle::VehicleTuning& tuning,
                       engine::Renderer** body, std::vector<SceneObject*>& rims) {
    // Wheels half way down their travel, the model lifted so the lowest tyre stands on y = 0.
    float lowest = 0.0f;
    // Without the flag, the starting 0 would win over wheels whose bottoms all lie above it.
    bool any = false;
    for (const auto& w : tuning.wheels) {
        if (w.position.size() != 3) continue;
        // A wheel at y 0.1 with travel 0.2 and radius 0.35 has its bottom at 0.1 - 0.1 - 0.35 =
        // -0.35, so the model rises by 0.35.
        const float bottom = w.position[1] - tuning.suspension.travel * 0.5f - w.radius;
        lowest = any ? std::min(lowest, bottom) : bottom;
        any = true;
    }
    SceneObject& model = SceneObject::Create("Model", root);
    model.GetTransform().SetLocalPosition({0.0f, -lowest, 0.0f});
    model.AddComponent<engine::MeshFilter>().SetSharedMesh(&VehicleBodyMesh(tuningName, tuning));
    auto& renderer = model.AddComponent<engine::MeshRenderer>();
    if (body) *body = &renderer;
    const VehicleLook look = LoadVehicleLook(tuningName, tuning);
    for (const auto& w : tuning.wheels) {
        if (w.position.size() != 3) continue;
        SceneObject& wheel = SceneObject::Create(w.name, model);
        wheel.GetTransform().SetLocalPosition(
            {w.position[0], w.position[1] - tuning.suspension.travel * 0.5f, w.position[2]});
        // Rims are appended wheel by wheel in style order, so with three styles entry 4 is the
        // second wheel's style 1. AddWheels fills its paint the same way.
        for (SceneObject* rim : DressWheel(wheel, w.radius, look.tyreWidth > 0.0f ? look.tyreWidth : w.radius * 0.75f))
            rims.push_back(rim);
    }
}

}  // namespace content
