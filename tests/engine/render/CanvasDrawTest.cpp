// The UI as the renderer draws it: UTF-8 text laid out with wrapping and alignment through the
// real font, and canvases turned into quads and draw calls (sibling order, group opacity,
// masks as clip rectangles, filled images). Skips the text parts when the font is missing.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CanvasDrawBuilder.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

bool HaveFont() { return std::filesystem::exists(GlyphAtlas::kDefaultFont); }

TEST(TextLayoutTest, DecodesUtf8AndReplacesWhatIsMalformed) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string want;
    };
    const Case cases[] = {
        {"ascii", "Go!", U"Go!"},
        {"chinese", "下一关", U"下一关"},
        {"four bytes", "\xF0\x9F\x9A\x97", U"\U0001F697"},
        {"cut short", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"stray continuation", "\x80z", U"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.want) << c.name;
}

TEST(TextLayoutTest, BreaksLinesWrapsChineseAndAligns) {
    if (!HaveFont()) GTEST_SKIP() << "no font at " << GlyphAtlas::kDefaultFont;
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Ok());
    TextBlock block;
    const int px = 20;
    const float em = static_cast<float>(atlas.Get(px, U'登').advance);
    LayoutText(atlas, "登录\n失败", px, {0, 0, 0, 0}, block);
    EXPECT_EQ(block.lines, 2);
    EXPECT_EQ(block.glyphs.size(), 4u);
    EXPECT_GT(block.glyphs[2].y, block.glyphs[0].y);

    // Eight characters in a box four wide: two lines of four; a comma or a closing quote
    // never starts a line.
    for (const char* text : {"登录失败，请检查网", "登录失败”请检查网"}) {
        SCOPED_TRACE(text);
        LayoutText(atlas, text, px, {em * 4.5f, 200, 0, 0}, block);
        EXPECT_EQ(block.lines, 3);
        EXPECT_LE(block.width, em * 4.5f);
        const float secondLine = block.glyphs[4].y;
        EXPECT_GT(secondLine, block.glyphs[0].y);
        EXPECT_EQ(block.glyphs[3].y, secondLine) << "败 moved down with the mark after it";
    }

    // Latin words wrap at spaces.
    LayoutText(atlas, "retry the", px, {}, block);
    LayoutText(atlas, "retry the login", px, {block.width + 2.0f, 100, 0, 0}, block);
    EXPECT_EQ(block.lines, 2);

    // Right and bottom alignment put the block against the box's far edges.
    LayoutText(atlas, "完成", px, {300, 100, 1.0f, 1.0f}, block);
    const PlacedGlyph& last = block.glyphs.back();
    EXPECT_NEAR(last.x + static_cast<float>(last.glyph.advance - last.glyph.offsetX), 300.0f, 2.0f);
    EXPECT_NEAR(block.glyphs.front().y + block.height, 100.0f, 1.0f);
}

class CanvasDrawTest : public testing_support::EngineFixture {
protected:
    CanvasDrawTest() {
        Device::SetScreenSize(1280, 720);
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
    }
    SceneObject& Rect(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        SceneObject& o = SceneObject::Create(name, parent);
        auto& r = o.AddComponent<RectTransform>();
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        return o;
    }
    UiPass Build(GlyphAtlas* atlas) {
        UiPass ui;
        CanvasDrawBuilder(atlas).Build(ui);
        return ui;
    }

    SceneObject& canvas = SceneObject::Create("Canvas");
};

TEST_F(CanvasDrawTest, ImagesAndLabelsShareOneCallUntilTheTextureOrClipChanges) {
    if (!HaveFont()) GTEST_SKIP() << "no font at " << GlyphAtlas::kDefaultFont;
    GlyphAtlas atlas;
    SceneObject& panel = Rect(canvas, "Panel", {0, 0}, {400, 200});
    panel.AddComponent<Image>().SetColor({0.2f, 0.2f, 0.2f, 1});
    auto& label = Rect(panel, "Title", {0, 40}, {380, 60}).AddComponent<Label>();
    label.SetText("重新登录");
    label.SetFontSize(30);
    UiPass ui = Build(&atlas);
    ASSERT_EQ(ui.calls.size(), 1u) << "the panel draws from the atlas's white block";
    EXPECT_EQ(ui.quads, 1 + 4);
    EXPECT_EQ(ui.calls[0].texture, &atlas.Page(0));

    // An image with a texture of its own, and a mask that clips what lies below it.
    Texture picture(4, 4, "Picture");
    Sprite sprite(picture, {0, 0, 4, 4});
    Rect(panel, "Icon", {-150, 0}, {40, 40}).AddComponent<Image>().SetSprite(&sprite);
    SceneObject& window = Rect(canvas, "Window", {300, 0}, {100, 100});
    window.AddComponent<RectMask>();
    Rect(window, "Overflow", {0, 0}, {300, 300}).AddComponent<Image>();
    ui = Build(&atlas);
    ASSERT_EQ(ui.calls.size(), 3u);
    EXPECT_EQ(ui.calls[1].texture, &picture);
    EXPECT_FALSE(ui.calls[1].clip);
    EXPECT_TRUE(ui.calls[2].clip);
    EXPECT_EQ(ui.calls[2].clipRect, engine::Rect(640 + 250, 360 - 50, 100, 100));
}

TEST_F(CanvasDrawTest, SiblingOrderOpacityAndFillsShapeTheQuads) {
    SceneObject& back = Rect(canvas, "Back", {0, 0}, {200, 100});
    back.AddComponent<Image>().SetColor({1, 0, 0, 1});
    back.AddComponent<GroupOpacity>().SetAlpha(0.5f);
    auto& bar = Rect(back, "Bar", {0, 0}, {200, 100}).AddComponent<Image>();
    bar.SetColor({0, 1, 0, 0.8f});
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.25f);
    UiPass ui = Build(nullptr);
    ASSERT_EQ(ui.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(ui.vertices[0].color.a, 0.5f) << "the group's opacity";
    EXPECT_FLOAT_EQ(ui.vertices[6].color.a, 0.4f) << "group opacity times colour alpha";
    float right = 0;
    for (size_t i = 6; i < 12; ++i) right = std::max(right, ui.vertices[i].position.x);
    EXPECT_FLOAT_EQ(right, 640 - 100 + 50) << "a quarter of the bar";

    bar.SetFillMethod(Image::FillMethod::Radial360);
    ui = Build(nullptr);
    // A quarter of a turn clockwise from the top: the upper-right quarter, in two triangles
    // split at the corner.
    ASSERT_EQ(ui.vertices.size(), 6u + 6u);
    for (size_t i = 6; i < 12; ++i) {
        EXPECT_GE(ui.vertices[i].position.x, 640.0f - 1e-3f);
        EXPECT_GE(ui.vertices[i].position.y, 360.0f - 1e-3f);
    }

    back.GetComponent<GroupOpacity>()->SetAlpha(0);
    EXPECT_TRUE(Build(nullptr).vertices.empty());
}

TEST_F(CanvasDrawTest, RoundedShadedPanelsAndShadowedTextsAddTheirQuads) {
    if (!HaveFont()) GTEST_SKIP() << "no font at " << GlyphAtlas::kDefaultFont;
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.Ok());
    // A 200 × 100 card in the middle of the screen: x 540 … 740, y 310 … 410.
    auto& card = Rect(canvas, "Card", {0, 0}, {200, 100}).AddComponent<Image>();
    card.SetColor({0.5f, 0.5f, 0.5f, 1});
    card.SetCornerRadius(20);
    card.SetBottomShade(0.5f);
    UiPass ui = Build(&atlas);
    EXPECT_EQ(ui.quads, 9) << "four corners, four sides and the middle";
    ASSERT_EQ(ui.calls.size(), 1u) << "all from the atlas's page";
    const engine::Rect disc = atlas.DiscUv();
    int corners = 0;
    for (const UiVertex& v : ui.vertices) {
        if (v.position == Vector2{540, 310}) {
            ++corners;
            EXPECT_FLOAT_EQ(v.uv.x, disc.xMin()) << "the outer corner is the disc's clear corner";
            EXPECT_FLOAT_EQ(v.uv.y, disc.yMin());
        }
        if (v.position.y == 310.0f) {
            EXPECT_NEAR(v.color.r, 0.25f, 1e-5f) << "the lower edge in shade";
        } else if (v.position.y == 410.0f) {
            EXPECT_NEAR(v.color.r, 0.5f, 1e-5f) << "the upper edge in its colour";
        }
    }
    EXPECT_EQ(corners, 2) << "the lower-left corner quad's two triangles";

    // A radius past half the height is cut to it: the middle row goes, nothing turns inside out.
    card.SetCornerRadius(300);
    ui = Build(&atlas);
    EXPECT_EQ(ui.quads, 6);
    for (const UiVertex& v : ui.vertices) {
        EXPECT_GE(v.position.x, 540.0f);
        EXPECT_LE(v.position.x, 740.0f);
    }
    card.SetEnabled(false);

    // A label with a drop shadow: every glyph twice, the shadow's first, moved by the offset
    // and in the shadow's colour faded with the text.
    auto& label = Rect(canvas, "Title", {0, 0}, {300, 60}).AddComponent<Label>();
    label.SetText("登录");
    label.SetFontSize(30);
    label.SetColor({1, 1, 1, 0.5f});
    label.SetShadow({0, 0, 0, 0.8f}, {3, -3});
    ui = Build(&atlas);
    ASSERT_EQ(ui.quads, 4);
    ASSERT_EQ(ui.vertices.size(), 24u);
    EXPECT_FLOAT_EQ(ui.vertices[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(ui.vertices[0].color.r, 0.0f);
    EXPECT_FLOAT_EQ(ui.vertices[12].color.r, 1.0f);
    EXPECT_FLOAT_EQ(ui.vertices[0].position.x - ui.vertices[12].position.x, 3.0f);
    EXPECT_FLOAT_EQ(ui.vertices[0].position.y - ui.vertices[12].position.y, -3.0f);
}

}  // namespace
