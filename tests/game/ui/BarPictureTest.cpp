// The bar and a Russian banner as the player sees them, drawn through a real GL context on
// SDL's offscreen driver. The picture is also written to the temporary folder to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/UI_Bar.h"

namespace ho::test {
namespace {

constexpr glm::ivec2 SIZE{800, 480};
// Centred in an 800 by 480 window, the bar covers x 200 to 600 and y 220 to 260. BarAt works from
// the same two sizes, so moving the bar off centre would make its probes miss.
constexpr Vector2 BAR_SIZE{400.0f, 40.0f};  // centred; canvas units are pixels here
const Color DARK{0.1f, 0.1f, 0.1f, 1.0f}, GOLD{0.95f, 0.8f, 0.2f, 1.0f}, GREEN{0.2f, 0.75f, 0.3f, 1.0f};

// Members are destroyed in reverse order, so the driver goes before the world it draws.
struct BarPicture : ::testing::Test {
    World world;
    WindowDriver driver{WindowDefinition::Offscreen(SIZE)};
    GameObject* canvas = nullptr;
    UI_Bar bar;

    // Adds the RectTransform first and the graphic G last, and returns the graphic so that the
    // caller can set its colour or text.
    template <class G>
    G* Element(const char* name, GameObject* parent, Vector2 position, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return o->AddComponent<G>();
    }
    void SetUp() override {
        ASSERT_EQ(driver.Open(), "");
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        // With the reference resolution equal to the window size the scale is 1, which lets BarAt
        // turn canvas units straight into pixels.
        canvas->AddComponent<CanvasScaler>()->referenceResolution = {SIZE.x, SIZE.y};
        GameObject* root = GameObject::Create("Bar", canvas);
        root->AddComponent<RectTransform>()->sizeDelta = BAR_SIZE;
        // The order of creation is the order of drawing: the front fill has to cover the trailing
        // one, or the green probes below would read gold.
        Element<Image>("Back", root, {0, 0}, BAR_SIZE)->color = DARK;
        Image* trailing = Element<Image>("Trailing", root, {0, 0}, BAR_SIZE);
        trailing->color = GOLD;
        trailing->SetEnabled(false);
        Image* front = Element<Image>("Front", root, {0, 0}, BAR_SIZE);
        front->color = GREEN;
        bar.MainBarObject = root;
        bar.mainFillImage = front;
        bar.animFillImage = trailing;
    }
    // The colour at `fraction` of the bar's width, on its middle line.
    static Color BarAt(const Texture2D& picture, float fraction) {
        // For example, fraction 0.6 gives 200 + 0.6 * 400 = pixel 440.
        const int x = static_cast<int>((SIZE.x - BAR_SIZE.x) / 2 + fraction * BAR_SIZE.x);
        return picture.GetPixel(x, SIZE.y / 2);
    }
    static void ExpectColour(Color seen, Color expected, const char* where) {
        // Compares red, green and blue and leaves alpha out. The tolerance of 0.02 is about five
        // steps of an 8-bit channel.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(seen[i], expected[i], 0.02f) << where << " channel " << i;
    }
    static std::string Save(const Texture2D& picture, const char* name) {
        auto dir = std::filesystem::temp_directory_path() / "hollowoak-ui-tests";
        std::filesystem::create_directories(dir);
        // A failed write is reported as a message and fails the test without stopping it, so the
        // colour checks still run.
        const std::string path = (dir / name).string();
        EXPECT_EQ(Screenshot::WritePng(picture, path), "");
        return path;
    }
};

TEST_F(BarPicture, TheTrailingFillShowsWhereTheBarIsGoingOrWhereItWas) {
    Text* banner = Element<Text>("Banner", canvas, {0, -80}, {600, 80});
    banner->fontSize = 24;
    banner->alignment = TextAnchor::MIDDLE_CENTER;
    banner->text = LanguageScript::Format(LanguageScript::dynamicTexts[LanguageScript::RUSSIAN][11], 7);

    // The change of 0.5 over 1 s is 0.01 a step, so ten frames bring the front to about 0.36 while
    // the trailing fill waits at 0.75. The probes at 0.2, 0.6 and 0.9 fall on either side of those
    // two edges.
    bar.mainFillImage->fillAmount = 0.25f;
    bar.SetValueSlowlyBackground(0.75f, {}, {}, 1.0f);
    Texture2D rising;
    for (int i = 0; i < 10; ++i)
        rising = driver.CaptureFrame(world, 0.02);
    Save(rising, "bar-rising.png");
    ExpectColour(BarAt(rising, 0.2f), GREEN, "rising, inside the front fill");
    ExpectColour(BarAt(rising, 0.6f), GOLD, "rising, between the front and the target");
    ExpectColour(BarAt(rising, 0.9f), DARK, "rising, past the target");
    EXPECT_EQ(banner->layout().missingGlyphs(), 0);
    // One line break is in the text itself; a third line would mean that the 600 wide box had
    // wrapped it.
    EXPECT_EQ(banner->layout().lineCount(), 2);

    // The front drops to 0.2 and the trailing fill shrinks from about 0.36 by some 0.003 a step,
    // reaching about 0.32 after ten frames. The gold probe at 0.3 is close to that edge, so more
    // frames or a shorter time would turn it dark.
    bar.SetValueSlowlyBackground(0.2f, {}, {}, 1.0f);
    Texture2D falling;
    for (int i = 0; i < 10; ++i)
        falling = driver.CaptureFrame(world, 0.02);
    Save(falling, "bar-falling.png");
    ExpectColour(BarAt(falling, 0.1f), GREEN, "falling, inside the new value");
    ExpectColour(BarAt(falling, 0.3f), GOLD, "falling, the old value shrinking");
    ExpectColour(BarAt(falling, 0.6f), DARK, "falling, past the old value");
}

}  // namespace
}  // namespace ho::test
