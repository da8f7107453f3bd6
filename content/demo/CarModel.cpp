/*
 * Builds a low-polygon car as a list of flat faces, then derives both its mesh and its paint from
 * that one list. CarBodyLayout makes the faces and has UvAtlas give each a place in the texture;
 * CarBodyMesh and CarPaintTexture then read the same CarLayout, so they must be given the same one
 * or the paint will not line up with the UVs. Positions are in metres, with the nose towards +X,
 * up +Y and the sides at ±Z. AddCarModel puts the car together in the scene from meshes and
 * materials loaded by resource path, so it does not call the builders itself.
 */
#include "content/demo/CarModel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/math/Color.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stored in AtlasFace::kind and read back by PaintAt to choose the paint rule for a face.
enum FaceKind { kPanel, kTop, kFront, kBack, kSide, kCabinSide, kGlass };

// Body: x -2.2..2.2, y 0.35..1.0, z -0.95..0.95. Cabin on top: bottom x -1.35..0.85,
// roof x -0.95..0.25 at y 1.55, z -0.85..0.85.
constexpr float kLength = 2.2f, kBottom = 0.35f, kBelt = 1.0f, kHalfWidth = 0.95f;
// Both cabin ends slant: over the 0.55 m from belt to roof the windscreen moves back 0.6 m and the
// rear window forward 0.4 m. PaintAt derives the side window edges from these constants, but its
// lamps, arches and door gap are literal metres and do not follow a change of size.
constexpr float kCabinRear = -1.35f, kCabinFront = 0.85f, kRoofRear = -0.95f, kRoofFront = 0.25f, kRoof = 1.55f,
                kCabinHalfWidth = 0.85f;

constexpr Color kPaint{0.94f, 0.60f, 0.10f, 1.0f};
constexpr Color kPaintTop{0.98f, 0.67f, 0.16f, 1.0f};
constexpr Color kPaintLow{0.80f, 0.48f, 0.07f, 1.0f};
constexpr Color kTrim{0.16f, 0.16f, 0.17f, 1.0f};
constexpr Color kGlassColor{0.16f, 0.22f, 0.30f, 1.0f};
constexpr Color kHeadlight{0.98f, 0.97f, 0.86f, 1.0f};
constexpr Color kTailLight{0.85f, 0.08f, 0.06f, 1.0f};
constexpr Color kPlate{0.94f, 0.94f, 0.92f, 1.0f};
constexpr Color kUnused{0.5f, 0.5f, 0.5f, 1.0f};

// The axes may be passed at any length, as the windscreen does, because they are normalised here;
// PaintAt needs unit axes for its distances to be metres. Corners must run round the outline,
// since CarBodyMesh cuts them as a fan, but either direction will do.
AtlasFace Face(std::vector<Vector3> corners, Vector3 u, Vector3 v, Vector3 outward, FaceKind kind) {
    AtlasFace f;
    f.corners = std::move(corners);
    f.uAxis = u.Normalized();
    f.vAxis = v.Normalized();
    f.outward = outward.Normalized();
    f.kind = kind;
    return f;
}

std::vector<AtlasFace> BodyFaces() {
    const Vector3 X = Vector3::Right, Y = Vector3::Up, Z = Vector3::Forward;
    std::vector<AtlasFace> f;
    const float L = kLength, B = kBottom, T = kBelt, W = kHalfWidth;
    f.push_back(Face({{L, B, -W}, {L, B, W}, {L, T, W}, {L, T, -W}}, Z, Y, X, kFront));
    f.push_back(Face({{-L, B, W}, {-L, B, -W}, {-L, T, -W}, {-L, T, W}}, Z * -1.0f, Y, X * -1.0f, kBack));
    // Both sides use +X as u, so s counts from the rear on each and one paint rule serves the two.
    for (float s : {-1.0f, 1.0f})
        f.push_back(Face({{-L, B, s * W}, {L, B, s * W}, {L, T, s * W}, {-L, T, s * W}}, X, Y, Z * s, kSide));
    f.push_back(Face({{kCabinFront, T, -W}, {L, T, -W}, {L, T, W}, {kCabinFront, T, W}}, X, Z, Y, kTop));  // hood
    f.push_back(Face({{-L, T, -W}, {kCabinRear, T, -W}, {kCabinRear, T, W}, {-L, T, W}}, X, Z, Y, kTop));  // boot
    for (float s : {-1.0f, 1.0f})  // the ledges beside the cabin
        f.push_back(Face({{kCabinRear, T, s * kCabinHalfWidth},
                          {kCabinFront, T, s * kCabinHalfWidth},
                          {kCabinFront, T, s * W},
                          {kCabinRear, T, s * W}},
                         X, Z, Y, kTop));
    const float C = kCabinHalfWidth;
    // Up along the sloping glass, (-0.6, 0.55, 0). The face is therefore about 0.81 m tall in its
    // own plane, and PaintAt measures the window frame along the slope.
    const Vector3 screenUp = Vector3(kRoofFront - kCabinFront, kRoof - kBelt, 0.0f);
    f.push_back(Face({{kCabinFront, T, -C}, {kCabinFront, T, C}, {kRoofFront, kRoof, C}, {kRoofFront, kRoof, -C}}, Z,
                     screenUp, Vector3(kRoof - kBelt, kCabinFront - kRoofFront, 0.0f), kGlass));
    const Vector3 rearUp = Vector3(kRoofRear - kCabinRear, kRoof - kBelt, 0.0f);
    f.push_back(Face({{kCabinRear, T, C}, {kCabinRear, T, -C}, {kRoofRear, kRoof, -C}, {kRoofRear, kRoof, C}},
                     Z * -1.0f, rearUp, Vector3(-(kRoof - kBelt), kCabinRear - kRoofRear, 0.0f), kGlass));
    f.push_back(Face({{kRoofRear, kRoof, -C}, {kRoofFront, kRoof, -C}, {kRoofFront, kRoof, C}, {kRoofRear, kRoof, C}},
                     X, Z, Y, kTop));
    for (float s : {-1.0f, 1.0f})
        f.push_back(Face(
            {{kCabinRear, T, s * C}, {kCabinFront, T, s * C}, {kRoofFront, kRoof, s * C}, {kRoofRear, kRoof, s * C}}, X,
            Y, Z * s, kCabinSide));
    return f;
}

// Both ends count as inside.
bool Inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

/// The colour at face-local metres (s along u, t along v) of a face.
Color PaintAt(const AtlasFace& f, float s, float t) {
    // Within each case the first match wins, so the order of the tests decides what is painted
    // over what.
    const float w = f.extent.x, h = f.extent.y;
    switch (f.kind) {
        case kFront: {
            // On the 1.9 m wide nose the lamps span 0.1 to 0.45 m and 1.45 to 1.8 m. The layout is
            // symmetrical, so it looks the same from whichever edge s is counted.
            const bool lamp = Inside(t, 0.34f, 0.52f) && (Inside(s, 0.1f, 0.45f) || Inside(s, w - 0.45f, w - 0.1f));
            if (lamp) return kHeadlight;
            if (Inside(t, 0.1f, 0.3f) && Inside(s, 0.55f, w - 0.55f)) return kTrim;
            return t < 0.08f ? kPaintLow : kPaint;
        }
        case kBack: {
            if (Inside(t, 0.36f, 0.5f) && (Inside(s, 0.08f, 0.38f) || Inside(s, w - 0.38f, w - 0.08f)))
                return kTailLight;
            if (Inside(t, 0.12f, 0.3f) && Inside(s, w * 0.5f - 0.26f, w * 0.5f + 0.26f)) return kPlate;
            return t < 0.08f ? kPaintLow : kPaint;
        }
        case kSide: {
            // Wheel arches over the wheels at 0.8 m and 3.6 m from the rear.
            for (float wheel : {0.8f, 3.6f}) {
                // The arch is a half disc centred on the lower edge of the body, with a darker rim
                // from 0.44 to 0.5 m. It is tested before the belt line, which lies lower than the
                // arch top and would otherwise cut across it. The centres match the wheels of
                // CarWheelPositions: 2.2 - 1.4 = 0.8 and 2.2 + 1.4 = 3.6, so move both together.
                const float d = std::hypot(s - wheel, t);
                if (d < 0.44f) return kTrim;
                if (d < 0.5f) return kPaintLow;
            }
            if (Inside(t, 0.36f, 0.39f)) return kTrim;                  // the belt line
            if (Inside(s, 2.45f, 2.49f) && t > 0.1f) return kPaintLow;  // the door gap
            return t < 0.12f ? kPaintLow : kPaint;
        }
        case kCabinSide: {
            // Glass inside a frame that follows the slanted pillars; a pillar parts the windows.
            const float rise = t / (kRoof - kBelt);
            const float left = (kRoofRear - kCabinRear) * rise + 0.08f;
            const float right = (kCabinFront - kCabinRear) + (kRoofFront - kCabinFront) * rise - 0.08f;
            const bool glass = Inside(t, 0.06f, h - 0.07f) && s > left && s < right && !Inside(s, 1.08f, 1.18f);
            return glass ? kGlassColor : kPaint;
        }
        case kGlass: {
            const bool frame = s < 0.07f || s > w - 0.07f || t < 0.05f || t > h - 0.05f;
            return frame ? kPaint : kGlassColor;
        }
        case kTop:
            return kPaintTop;
        default:
            return kPaint;
    }
}

}  // namespace

CarLayout CarBodyLayout(int textureSize) {
    CarLayout layout;
    layout.textureSize = textureSize;
    layout.faces = BodyFaces();
    // About 220 pixels a metre in a 1024 texture, and as many more as a larger texture holds.
    if (!UvAtlas::Pack(layout.faces, textureSize, 4, 0.215f * static_cast<float>(textureSize), &layout.density))
        engine::Log::Error("Car model: the body does not fit a texture of " + std::to_string(textureSize) + " pixels");
    return layout;
}

// Faces share no vertices, so each keeps its own normal and UVs and the edges stay hard. The 13
// four-cornered faces give 52 vertices and 26 triangles.
engine::MeshData CarBodyMesh(const CarLayout& layout) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    for (const AtlasFace& f : layout.faces) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        for (size_t k = 0; k < f.corners.size(); ++k) {
            vertices.push_back(f.corners[k]);
            normals.push_back(f.outward);
            // A face without UVs still gets a zero entry, which keeps the vertex arrays equal in
            // length.
            uv.push_back(k < f.uv.size() ? f.uv[k] : Vector2());
            colors.push_back(Color::White);
        }
        // A fan from the first corner, correct for convex faces only: four corners give (0, 1, 2)
        // and (0, 2, 3).
        for (uint32_t k = 1; k + 1 < f.corners.size(); ++k) {
            // Clockwise seen from outside: cross(b - a, c - a) points out of the face.
            uint32_t a = base, b = base + k, c = base + k + 1;
            const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The side at z 0.95 keeps its order; the one at z -0.95 lists its corners the same
            // way, so its triangles are swapped.
            if (Vector3::Dot(n, f.outward) < 0.0f) std::swap(b, c);
            indices.insert(indices.end(), {a, b, c});
        }
    }
    engine::MeshData mesh;
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUV(uv);
    mesh.SetColors(colors);
    mesh.SetIndexBuffer(indices);
    mesh.SetSubMeshCount(1);
    mesh.SetSubMesh(0, {0, static_cast<int>(indices.size())});
    mesh.RecalculateBounds();
    return mesh;
}

std::unique_ptr<engine::Texture> CarPaintTexture(const CarLayout& layout) {
    const int n = layout.textureSize;
    auto texture = std::make_unique<engine::Texture>(n, n, "CarPaint");
    auto& pixels = texture->MutablePixels();
    // Four bytes a pixel, opaque. The grey stays wherever no face or bleed is painted.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = static_cast<uint8_t>(kUnused.r * 255.0f);
        pixels[i + 3] = 255;
    }
    // Without the bleed, texture filtering at a face's edge would mix in the grey. Keep it in step
    // with the 4 passed to UvAtlas::Pack, as a wider bleed could paint over a neighbouring face.
    constexpr int kBleed = 4;  // the padding around each face takes the colour of its edge
    for (const AtlasFace& f : layout.faces) {
        // Rounding outwards takes in partly covered pixels, and the limits keep the bleed inside
        // the texture.
        const int x0 = std::max(0, static_cast<int>(f.pixels.x) - kBleed);
        const int y0 = std::max(0, static_cast<int>(f.pixels.y) - kBleed);
        const int x1 = std::min(n, static_cast<int>(std::ceil(f.pixels.xMax())) + kBleed);
        const int y1 = std::min(n, static_cast<int>(std::ceil(f.pixels.yMax())) + kBleed);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Vector2 m = UvAtlas::LocalMetres(f, layout.density, x, y);
                // Clamping gives a bleed pixel the colour of the nearest point on the face's
                // rectangle: 0.01 m before the left edge is painted as s = 0.
                const Color c = PaintAt(f, std::clamp(m.x, 0.0f, f.extent.x), std::clamp(m.y, 0.0f, f.extent.y));
                uint8_t* p = &pixels[(static_cast<size_t>(y) * n + x) * 4];
                // Rounded to the nearest step: 0.94 gives 239.7 and so 240. Components must stay
                // within 0 to 1 to fit a byte.
                p[0] = static_cast<uint8_t>(std::lround(c.r * 255.0f));
                p[1] = static_cast<uint8_t>(std::lround(c.g * 255.0f));
                p[2] = static_cast<uint8_t>(std::lround(c.b * 255.0f));
                p[3] = 255;
            }
    }
    return texture;
}

// Front pair first, in the car's local space. The centres sit one wheel radius up, so the wheels
// touch y = 0.
std::vector<Vector3> CarWheelPositions() {
    return {{1.4f, kWheelRadius, -0.92f},
            {1.4f, kWheelRadius, 0.92f},
            {-1.4f, kWheelRadius, -0.92f},
            {-1.4f, kWheelRadius, 0.92f}};
}

}  // namespace content

#include "content/demo/DemoAssets.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Adds the body and four wheels as children of the car and returns the body's renderer, through
// which a caller can change the paint without touching the wheels. The assets must be available
// under their paths beforehand.
engine::MeshRenderer& AddCarModel(engine::SceneObject& car) {
    using engine::Resources;
    engine::SceneObject& body = engine::SceneObject::Create("Body", car);
    body.AddComponent<engine::MeshFilter>().SetSharedMesh(Resources::Load<engine::Mesh>(kCarBodyMeshPath));
    auto& renderer = body.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(Resources::Load<engine::Material>(kCarMaterialPath));
    for (const Vector3& at : CarWheelPositions()) {
        engine::SceneObject& wheel = engine::SceneObject::Create("Wheel", car);
        wheel.GetTransform().SetLocalPosition(at);
        wheel.GetTransform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // the axle across the car
        wheel.AddComponent<engine::MeshFilter>().SetSharedMesh(Resources::Load<engine::Mesh>(kWheelMeshPath));
        wheel.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            Resources::Load<engine::Material>(kPlainMaterialPath));
    }
    return renderer;
}

}  // namespace content
