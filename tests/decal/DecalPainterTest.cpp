// Painting decals into a texture in UV space: which texels a decal changes and by how much,
// erasing, decals that reach past the mesh, UV seams and repeating UVs, faces turned away,
// and targets that cannot be painted.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "decal/DecalPainter.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/decal/DecalTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using decal::DecalOptions;
using decal::DecalPainter;
using decal_test::Above;
using decal_test::Down;
using decal_test::kBase;
using decal_test::Texel;
using decal_test::TextureOf;
using engine::Color;
using engine::Texture;

/// Decal sizes are in decimetres; the tests think in metres.
float Metres(float m) { return m / DecalOptions::kMetresPerUnit; }

/// What a texel of the base colour becomes under an opaque decal texture of `c` at opacity `a`.
std::vector<int> Blended(Color c, float a) {
    auto mix = [a](float from, float to) { return static_cast<int>(std::lround(from + (to - from) * a)); };
    return {mix(kBase[0], c.r * 255.0f), mix(kBase[1], c.g * 255.0f), mix(kBase[2], c.b * 255.0f), 255};
}
std::vector<int> Base() { return {kBase[0], kBase[1], kBase[2], kBase[3]}; }

bool Near(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k] - b[k]) > 1) return false;
    return true;
}

/// A decal texture of `w` × `h` whose texel (x, y) is `f(x, y)`.
Texture& DecalTexture(int w, int h, const std::function<Color(int, int)>& f) {
    auto& t = engine::Engine::Current().Assets().Create<Texture>(w, h, "Splat");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.SetPixel(x, y, f(x, y));
    return t;
}

class DecalPainterTest : public testing_support::EngineFixture {};

TEST_F(DecalPainterTest, ChangesExactlyTheTexelsInsideItsFootprintByColourAndOpacity) {
    // The plane has 10 texels a metre; texel (i, j) has its centre at ((i + 0.5) / 10, (j + 0.5) / 10).
    struct Case {
        const char* name;
        float x, z, size;
        Color color;
    };
    const Case cases[] = {
        {"OpaqueRedOnTheGrid", 5.0f, 5.0f, 2.0f, {1, 0, 0, 1}},
        {"DarkRedAtFortyPercent", 5.0f, 5.0f, 2.0f, {0.6f, 0, 0, 0.4f}},
        {"OffTheGridHalfOpaque", 2.33f, 7.71f, 1.5f, {0.2f, 0.9f, 0.1f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& plane = decal_test::MakePlane();
        Texture& texture = TextureOf(plane);
        DecalOptions options;
        options.color = c.color;
        options.size = Metres(c.size);
        options.depth = Metres(2.0f);
        const auto result = DecalPainter::CreateDecal(plane, Above(c.x, c.z), Down(), nullptr, options);
        ASSERT_TRUE(result.painted);
        int inside = 0;
        for (int j = 0; j < 100; ++j)
            for (int i = 0; i < 100; ++i) {
                const float x = (i + 0.5f) / 10.0f, z = (j + 0.5f) / 10.0f;
                const bool in = std::fabs(x - c.x) <= c.size / 2 && std::fabs(z - c.z) <= c.size / 2;
                inside += in;
                if (in)
                    ASSERT_TRUE(Near(Texel(texture, i, j), Blended(c.color, c.color.a))) << i << "," << j;
                else
                    ASSERT_EQ(Texel(texture, i, j), Base()) << i << "," << j;
            }
        EXPECT_EQ(result.texelsChanged, inside);
        engine::DestroyImmediate(plane);
    }
}

TEST_F(DecalPainterTest, TheDecalTextureShapesTheStampAndTheAngleTurnsIt) {
    // Opaque on its +u half, clear on the other.
    Texture& halves = DecalTexture(8, 8, [](int x, int) { return x >= 4 ? Color::White : Color::Clear; });
    struct Case {
        float angle;
        int di, dj;  // texel step from the centre toward the painted half
    };
    // Seen from above, u runs along +X; each quarter turn takes it a quarter further round.
    const Case cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        auto& plane = decal_test::MakePlane();
        DecalOptions options;
        options.size = Metres(4.0f);
        options.angle = c.angle;
        options.color = Color::Blue;
        ASSERT_TRUE(DecalPainter::CreateDecal(plane, Above(5, 5), Down(), &halves, options).painted);
        const Texture& t = TextureOf(plane);
        // Texel 50 starts at 5.0 m; 15 texels either way is 1.5 m out from the decal's centre.
        EXPECT_TRUE(Near(Texel(t, 50 + 15 * c.di - (c.di < 0), 50 + 15 * c.dj - (c.dj < 0)), Blended(Color::Blue, 1)));
        EXPECT_EQ(Texel(t, 50 - 15 * c.di - (c.di > 0), 50 - 15 * c.dj - (c.dj > 0)), Base());
        engine::DestroyImmediate(plane);
    }
}

TEST_F(DecalPainterTest, EraseRestoresTheTexelsAsTheyWereBeforeTheFirstDecal) {
    auto& plane = decal_test::MakePlane();
    Texture& texture = TextureOf(plane);
    const std::vector<uint8_t> before = texture.Pixels();
    DecalOptions paint;
    paint.size = Metres(3.0f);
    paint.color = {0.8f, 0.1f, 0.1f, 0.7f};
    DecalPainter::CreateDecal(plane, Above(4, 4), Down(), nullptr, paint);
    paint.color = {0.1f, 0.1f, 0.9f, 1.0f};
    DecalPainter::CreateDecal(plane, Above(5, 5), Down(), nullptr, paint);
    ASSERT_NE(texture.Pixels(), before);

    // A partial erase keeps the paint outside it, and a half-opaque one goes half way back.
    DecalOptions erase;
    erase.mode = decal::DecalMode::Erase;
    erase.size = Metres(1.0f);
    erase.color = {1, 1, 1, 0.5f};
    const std::vector<int> painted = Texel(texture, 55, 55);
    DecalPainter::CreateDecal(plane, Above(5.5f, 5.5f, 0.5f), Down(), nullptr, erase);
    const std::vector<int> halfway = Texel(texture, 55, 55);
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(halfway[ch], (painted[ch] + kBase[ch]) / 2.0, 1.0);
    EXPECT_NE(Texel(texture, 62, 62), Base());

    erase.size = Metres(6.0f);
    erase.color = Color::White;
    DecalPainter::CreateDecal(plane, Above(5, 5), Down(), nullptr, erase);
    EXPECT_EQ(texture.Pixels(), before);
}

TEST_F(DecalPainterTest, ADecalPartlyOffTheMeshPaintsOnlyWhatItCovers) {
    auto& plane = decal_test::MakePlane();
    Texture& texture = TextureOf(plane);
    DecalOptions options;
    options.size = Metres(3.0f);  // reaches from x = -1 to 2: only its eastern two thirds lie on the plane
    options.color = Color::Red;
    const auto result = DecalPainter::CreateDecal(plane, Above(0.5f, 5), Down(), nullptr, options);
    EXPECT_EQ(result.texelsChanged, 20 * 30);
    for (int j = 0; j < 100; ++j)
        for (int i = 80; i < 100; ++i) ASSERT_EQ(Texel(texture, i, j), Base()) << "wrapped to " << i << "," << j;

    const auto off = DecalPainter::CreateDecal(plane, Above(-5, 5), Down(), nullptr, options);
    EXPECT_TRUE(off.painted);
    EXPECT_EQ(off.texelsChanged, 0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Decal"));
}

TEST_F(DecalPainterTest, ADecalRunsOnAcrossAUvSeamAndFillsTheIslandBorders) {
    // Two quads side by side in space (x 0..5 and 5..10), far apart in UV with padding around.
    auto& target = decal_test::MakeTarget(
        {{{0, 0, 5, 10}, {0.05f, 0.05f, 0.25f, 0.5f}}, {{5, 0, 5, 10}, {0.60f, 0.40f, 0.25f, 0.5f}}});
    Texture& texture = TextureOf(target);
    // A decal whose red channel climbs with u: the same at the seam from both sides.
    Texture& ramp = DecalTexture(64, 1, [](int x, int) { return Color((x + 0.5f) / 64.0f, 0, 0, 1); });
    DecalOptions options;
    options.size = Metres(4.0f);
    DecalPainter::CreateDecal(target, Above(5, 5), Down(), &ramp, options);
    // Island A covers texels u 5..30, island B 60..85 (each 5 texels a metre across x).
    const int left = Texel(texture, 29, 30)[0], right = Texel(texture, 60, 60)[0];
    EXPECT_NEAR(left, 127, 8);
    EXPECT_NEAR(right, 127, 8);
    EXPECT_NEAR(left, right, 14);  // one texel either side of the seam: 0.2 m of a 4 m ramp
    // The texel column just past island A's edge at the seam takes the paint too ...
    EXPECT_NE(Texel(texture, 30, 30), Base());
    EXPECT_NE(Texel(texture, 59, 60), Base());
    // ... but not two texels out, nor beyond the decal's reach along the border.
    EXPECT_EQ(Texel(texture, 31, 30), Base());
    EXPECT_EQ(Texel(texture, 30, 10), Base());
}

TEST_F(DecalPainterTest, RepeatingUvsWrapAroundTheTextureSeam) {
    auto& target = decal_test::MakeTarget({{{0, 0, 10, 10}, {0.75f, 0.0f, 0.5f, 1.0f}}});
    Texture& texture = TextureOf(target);
    DecalOptions options;
    options.size = Metres(10.0f);
    options.color = Color::Green;
    DecalPainter::CreateDecal(target, Above(5, 5), Down(), nullptr, options);
    EXPECT_NE(Texel(texture, 80, 50), Base());  // u 0.80
    EXPECT_NE(Texel(texture, 10, 50), Base());  // u 1.10, wrapped to 0.10
    EXPECT_EQ(Texel(texture, 50, 50), Base());  // u 0.50 is not on the quad
}

TEST_F(DecalPainterTest, OnlyFacesTurnedTowardTheDecalArePainted) {
    auto& target = decal_test::MakeTarget(
        {{{0, 0, 10, 10}, {0.0f, 0.0f, 0.45f, 1.0f}}, {{0, 0, 10, 10}, {0.55f, 0.0f, 0.45f, 1.0f}}});
    // Turn the second quad to face down, half a metre below the first.
    auto* mesh = target.GetComponent<engine::MeshFilter>()->SharedMesh();
    auto vertices = mesh->Vertices();
    auto indices = mesh->IndexBuffer();
    for (int k = 4; k < 8; ++k) vertices[k].y = -0.5f;
    for (int k = 6; k < 12; k += 3) std::swap(indices[k + 1], indices[k + 2]);
    mesh->SetVertices(vertices);
    mesh->SetIndexBuffer(indices);
    mesh->SetSubMesh(0, {0, 12});
    DecalOptions options;
    options.size = Metres(4.0f);
    options.depth = Metres(3.0f);
    options.color = Color::Red;
    const auto result = DecalPainter::CreateDecal(target, Above(5, 5), Down(), nullptr, options);
    EXPECT_EQ(result.trianglesReached, 2);
    const Texture& t = TextureOf(target);
    EXPECT_NE(Texel(t, 22, 50), Base());
    EXPECT_EQ(Texel(t, 77, 50), Base());
}

TEST_F(DecalPainterTest, TexelsSharedByOverlappingUvsAreBlendedOnce) {
    // Both quads map onto the same texels (a mirrored pair of panels).
    auto& target = decal_test::MakeTarget({{{0, 0, 5, 10}, {0, 0, 1, 1}}, {{5, 0, 5, 10}, {0, 0, 1, 1}}});
    DecalOptions options;
    options.size = Metres(20.0f);
    options.color = {1, 1, 1, 0.5f};
    DecalPainter::CreateDecal(target, Above(5, 5), Down(), nullptr, options);
    EXPECT_TRUE(Near(Texel(TextureOf(target), 50, 50), Blended(Color::White, 0.5f)));
}

TEST_F(DecalPainterTest, TargetsThatCannotBePaintedLogAnErrorAndStayAsTheyAre) {
    struct Case {
        const char* name;
        std::function<void(engine::SceneObject&, Texture*&, DecalOptions&)> spoil;
        const char* logged;
    };
    const Case cases[] = {
        {"UnreadableTexture", [](engine::SceneObject& o, Texture*&, DecalOptions&) { TextureOf(o).SetReadable(false); },
         "is not writable"},
        {"NoTexture",
         [](engine::SceneObject& o, Texture*&, DecalOptions&) {
             o.GetComponent<engine::MeshRenderer>()->SharedMaterial()->SetMainTexture(nullptr);
         },
         "has no texture"},
        {"NoMesh",
         [](engine::SceneObject& o, Texture*&, DecalOptions&) {
             o.GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
         },
         "has no mesh"},
        {"UnreadableDecalTexture",
         [](engine::SceneObject&, Texture*& decal, DecalOptions&) {
             decal = &engine::Engine::Current().Assets().Create<Texture>(4, 4, "Locked");
             decal->SetReadable(false);
         },
         "cannot be read"},
        {"ZeroSize", [](engine::SceneObject&, Texture*&, DecalOptions& o) { o.size = Metres(0.0f); }, "positive size"},
        {"NotANumberPosition", [](engine::SceneObject&, Texture*&, DecalOptions& o) { o.size = NAN; }, "positive size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        auto& plane = decal_test::MakePlane();
        Texture& texture = TextureOf(plane);
        const auto pixels = texture.Pixels();
        const auto revision = texture.Revision();
        Texture* decalTexture = nullptr;
        DecalOptions options;
        options.size = Metres(2.0f);
        options.color = Color::Red;
        c.spoil(plane, decalTexture, options);
        const auto result = DecalPainter::CreateDecal(plane, Above(5, 5), Down(), decalTexture, options);
        EXPECT_FALSE(result.painted);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged)) << log.Dump();
        EXPECT_TRUE(log.Contains("nothing painted"));
        EXPECT_EQ(texture.Pixels(), pixels);
        EXPECT_EQ(texture.Revision(), revision);
        engine::DestroyImmediate(plane);
    }
}

TEST_F(DecalPainterTest, ThePaintFollowsTheTargetsTransform) {
    auto& plane = decal_test::MakePlane();
    plane.GetTransform().SetPosition({100, 0, 0});
    plane.GetTransform().SetLocalScale({2, 1, 2});  // 20 × 20 m now, 5 texels a metre
    DecalOptions options;
    options.size = Metres(2.0f);
    options.color = Color::Red;
    const auto result = DecalPainter::CreateDecal(plane, Above(110, 10), Down(), nullptr, options);
    EXPECT_EQ(result.texelsChanged, 10 * 10);
    EXPECT_NE(Texel(TextureOf(plane), 50, 50), Base());
}

}  // namespace
