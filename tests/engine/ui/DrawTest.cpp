/*
 * Builds the overlay's draw list and inspects the quads, colours and batches in it, then does the
 * same for text layout. The tests change a component, call BuildOverlay for a window size and read
 * the result back as window pixels, with y running down. Later tests look at the placed glyphs and
 * at the pixels of the font atlas, and the last one covers how a font file is chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace ho::test {
namespace {

// The window-pixel rectangle of quad `i` of a draw list (corners 0 and 2).
Rect QuadAt(const DrawList2D& list, size_t i) {
    // The corners at indices 0 and 2 are diagonal opposites, so their difference is the width and
    // height.
    Vector2 a = list.vertices[list.indices[i * 6 + 0]].position;
    Vector2 b = list.vertices[list.indices[i * 6 + 2]].position;
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}
// Each quad is two triangles, thus six indices.
size_t QuadCount(const DrawList2D& list) {
    return list.indices.size() / 6;
}

using DrawTest = UiFixture;

TEST_F(DrawTest, FillAmountCutsTheQuadFromTheLeft) {
    RectTransform* bar = Element("bar", nullptr, {0, 1}, {50, -50}, {200, 20}, {0, 1});
    auto* image = bar->GetComponent<Image>();
    image->sprite.texture = std::make_shared<Texture2D>(64, 8, "bar");
    struct Case {
        float fill;
        float width;  // window pixels at canvas scale 2
        float uMax;
    };
    // At scale 2 the 200 by 20 bar is 400 by 40 pixels, and its offset of 50 becomes 100. A fill
    // of 0.25 leaves 100 pixels and cuts u at 0.25 too, so the texture is cropped and not
    // squeezed. 1.5 counts as 1.
    const Case cases[] = {{1.0f, 400, 1.0f}, {0.5f, 200, 0.5f}, {0.25f, 100, 0.25f}, {1.5f, 400, 1.0f}};
    for (const Case& c : cases) {
        image->fillAmount = c.fill;
        const DrawList2D& list = *ui.BuildOverlay({1600, 1200}, 1.0f);
        ASSERT_EQ(QuadCount(list), 1u) << c.fill;
        Rect q = QuadAt(list, 0);
        EXPECT_FLOAT_EQ(q.x, 100) << c.fill;
        EXPECT_FLOAT_EQ(q.y, 100) << "top left anchored, y down in the window";
        EXPECT_FLOAT_EQ(q.width, c.width) << c.fill;
        EXPECT_FLOAT_EQ(q.height, 40) << c.fill;
        // Index 2 is the corner on the right edge, where u is largest.
        EXPECT_FLOAT_EQ(list.vertices[list.indices[2]].uv.x, c.uMax) << c.fill;
        EXPECT_EQ(list.batches[0].texture, image->sprite.texture);
    }
    // NaN is tried as well because it compares false with every number, so a plain test for fill
    // <= 0 would let it through.
    for (float empty : {0.0f, -1.0f, std::nanf("")}) {
        image->fillAmount = empty;
        EXPECT_EQ(QuadCount(*ui.BuildOverlay({1600, 1200}, 1.0f)), 0u) << empty;
    }
}

TEST_F(DrawTest, GraphicsDrawInHierarchyOrderWithGroupAlphaAndButtonTint) {
    RectTransform* panel = Element("panel", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    RectTransform* first = Element("first", &panel->gameObject(), {0, 0}, {10, 10}, {20, 20}, {0, 0});
    RectTransform* second = Element("second", &panel->gameObject(), {0, 0}, {20, 20}, {20, 20}, {0, 0});
    auto* button = second->gameObject().AddComponent<Button>();
    button->interactable = false;
    first->GetComponent<Image>()->color = {1, 0, 0, 1};

    const DrawList2D& list = *ui.BuildOverlay({800, 600}, 1.0f);
    ASSERT_EQ(QuadCount(list), 3u);
    // The 300 unit panel is centred in an 800 pixel window, so its left edge is at 400 - 150 =
    // 250, and the children sit 10 and 20 further right.
    EXPECT_EQ(QuadAt(list, 1).x, 260) << "first child after its parent";
    EXPECT_EQ(QuadAt(list, 2).x, 270) << "the later sibling on top";
    // Indices 6 and 12 begin the second and third quads. The group on the parent halves the alpha
    // of both children, on top of the tint of the disabled button.
    EXPECT_EQ(list.vertices[list.indices[6]].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(list.vertices[list.indices[12]].color, button->disabledColor * Color(1, 1, 1, 0.5f));
    ASSERT_EQ(list.batches.size(), 1u) << "plain colour quads share one batch";

    // Fully transparent graphics are left out of the list altogether.
    group->alpha = 0.0f;
    EXPECT_EQ(QuadCount(*ui.BuildOverlay({800, 600}, 1.0f)), 0u);
}

TEST_F(DrawTest, AKeptCanvasOutlivesSceneLoadsAndASceneCanvasGoesWithItsScene) {
    GameObject::DontDestroyOnLoad(canvasObject);
    RectTransform* hud = Element("hud", nullptr, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    auto* button = hud->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    GameObject* sceneCanvas = GameObject::Create("Scene Canvas");
    // The menu fills the whole window on a canvas sorted above the kept one, so it has to be gone
    // before a tap can reach the button beneath.
    sceneCanvas->AddComponent<Canvas>()->sortingOrder = 1;
    Element("menu", sceneCanvas, {0, 0}, {0, 0}, {800, 600}, {0, 0});
    // The handle turns false once its object is destroyed, which makes it possible to ask about
    // the canvas after the load, when the raw pointer must not be used.
    Handle<GameObject> sceneCanvasHandle = sceneCanvas;
    ASSERT_EQ(QuadCount(*ui.BuildOverlay({800, 600}, 1.0f)), 2u);

    world.RegisterSceneBuilder("Next", [](Scene&) {});
    world.LoadSceneAsync("Next");
    // The load is asynchronous, so frames have to run before the old scene is gone.
    Step();
    Step();
    EXPECT_FALSE(sceneCanvasHandle);
    const DrawList2D& list = *ui.BuildOverlay({800, 600}, 1.0f);
    ASSERT_EQ(QuadCount(list), 1u) << "only the kept canvas draws";
    // The square stands at the bottom left of a 600 pixel window, so its top is at y = 500 in the
    // draw list, while the tap below uses y counted from the bottom.
    EXPECT_EQ(QuadAt(list, 0), (Rect{0, 500, 100, 100}));
    Tap({50, 50});
    EXPECT_EQ(clicks, 1) << "and its buttons still take presses";
}

// Holds one label in a box of 400 by 100 units. Tests set its fields, call Draw to lay the text
// out again, and only then read layout().
class TextTest : public UiFixture {
protected:
    Text* label = nullptr;
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // default font without checking it.
        ASSERT_NE(Font::Default(), nullptr) << "a font with Cyrillic is needed (fonts-dejavu-core)";
        RectTransform* rt = Element("label", nullptr, {0, 0}, {0, 0}, {400, 100}, {0, 0});
        // Element also adds an Image; with it disabled, the quads in the list are the glyphs
        // alone.
        rt->gameObject().GetComponent<Image>()->SetEnabled(false);
        label = rt->gameObject().AddComponent<Text>();
        label->fontSize = 24;
    }
    const DrawList2D& Draw() { return *ui.BuildOverlay({800, 600}, 1.0f); }
};

TEST_F(TextTest, TheCyrillicLineHasInkForEveryGlyph) {
    label->text = "Вы достигли 5 Уровня!";
    const DrawList2D& list = Draw();
    const TextLayout& layout = label->layout();
    EXPECT_EQ(layout.missingGlyphs(), 0);
    EXPECT_EQ(layout.lineCount(), 1);
    ASSERT_EQ(layout.glyphs().size(), 18u) << "every letter, digit and mark, no blanks";
    ASSERT_EQ(QuadCount(list), 18u);
    const Texture2D& atlas = *Font::Default()->atlas();
    for (const PlacedGlyph& g : layout.glyphs()) {
        // The glyph's uv corners are scaled to atlas pixels and the alpha inside is summed. An
        // empty or misplaced rectangle would add up to almost nothing, which a check of the glyph
        // count would not notice.
        int x0 = static_cast<int>(g.uvMin.x * atlas.width), x1 = static_cast<int>(g.uvMax.x * atlas.width);
        int y0 = static_cast<int>(g.uvMin.y * atlas.height), y1 = static_cast<int>(g.uvMax.y * atlas.height);
        float ink = 0.0f;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                ink += atlas.GetPixel(x, y).a;
        EXPECT_GT(ink, 2.0f) << "glyph at " << g.min.x;
    }
    EXPECT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, Font::Default()->atlas());
}

TEST_F(TextTest, LinesBreakAtNewlinesAndWrapAtSpacesWithinTheBox) {
    struct Case {
        const char* text;
        bool wrap;
        int lines;
    };
    // A break at the very end still opens a second, empty line. The long word has no space to wrap
    // at, so it is split inside the word to stay within the box.
    const Case cases[] = {
        {"one line", true, 1},
        {"two\nlines", true, 2},
        {"ends with a break\n", true, 2},
        {"a sentence long enough that it cannot fit into four hundred units at this size", true, 3},
        {"a sentence long enough that it cannot fit into four hundred units at this size", false, 1},
        {"Supercalifragilisticexpialidociousandthensomemoreletters", true, 2},
    };
    for (const Case& c : cases) {
        label->text = c.text;
        label->wrap = c.wrap;
        Draw();
        EXPECT_EQ(label->layout().lineCount(), c.lines) << c.text;
        if (c.wrap) {
            // The right edge may pass the 400 unit box by one unit at most.
            for (const PlacedGlyph& g : label->layout().glyphs())
                EXPECT_LE(g.max.x, 401.0f) << c.text;
        }
    }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBoxAndInvalidBytesShowAsReplacements) {
    label->text = "Hi";
    label->alignment = TextAnchor::LOWER_RIGHT;
    Draw();
    const auto& right = label->layout().glyphs();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_NEAR(right.back().max.x, 400, 3) << "right edge of the box";
    // Layout y grows downward, so a large max.y means close to the bottom.
    EXPECT_GT(right.back().max.y, 80) << "near the bottom of a 100-unit box";
    label->alignment = TextAnchor::UPPER_LEFT;
    Draw();
    EXPECT_LT(label->layout().glyphs().front().min.x, 5);
    EXPECT_LT(label->layout().glyphs().front().min.y, 10);

    label->text = "a\xff\xc3z";  // a stray byte and a truncated sequence
    Draw();
    // 0xC3 starts a two-byte sequence, but z cannot continue it. Each bad byte becomes one
    // replacement and the z is kept, which gives a, two replacements and z.
    EXPECT_EQ(label->layout().glyphs().size(), 4u);
    EXPECT_EQ(label->layout().missingGlyphs(), 0) << "DejaVu has U+FFFD";
}

TEST_F(TextTest, TheFontIsTheFirstSystemFontWithCyrillic) {
    LogCapture log;
    const std::string dejavu = Font::DEFAULT_PATH;
    // This file exists but is plain source text, so it tests the rejection of a readable file that
    // is no font, apart from the missing file before it.
    const std::string notAFont = std::string(HOLLOWOAK_SOURCE_DIR) + "/engine/ui/Font.h";
    auto font = Font::LoadFirstOf({"/nonexistent/Sans.ttf", notAFont, dejavu});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->path(), dejavu);
    EXPECT_TRUE(log.Contains("is not a TrueType font"));
    const std::string latinOnly = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
    // This font may not be installed, so the check for a font without Cyrillic runs only where it
    // is.
    if (std::filesystem::exists(latinOnly)) {
        EXPECT_EQ(Font::LoadFirstOf({latinOnly, dejavu})->path(), dejavu);
        EXPECT_TRUE(log.Contains("has no Cyrillic letters"));
    }
    // With no usable candidate the result is null, and the log lists the paths that were tried.
    EXPECT_EQ(Font::LoadFirstOf({"/nonexistent/Sans.ttf", notAFont}), nullptr);
    EXPECT_TRUE(log.Contains("no font with Latin and Cyrillic letters in /nonexistent/Sans.ttf, "));
}

}  // namespace
}  // namespace ho::test
