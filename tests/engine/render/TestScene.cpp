/*
 * Builds one scene holding meshes, cut-out crowns, a billboard, fog and a canvas with UI, and
 * checks a picture taken of it. `BuildTestScene` records in a SceneLayout where things should
 * land, in picture pixels with a top-left origin, and `CheckTestPicture` samples the picture at
 * those places. The two belong together: a changed position, colour or size in the scene has to
 * suit the probes in the check. The picture must have the size that the scene was built for.
 */
#include "TestScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace ho::test {
namespace {

GameObject* AddMesh(const char* name, Mesh mesh, Vector3 position, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->color = color;
    // Set as the shared material, so a later call to `material()` on the renderer makes a copy of
    // it.
    r->SetSharedMaterial(material);
    return o;
}

TextureRef Solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h, "solid");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y, c);
    return t;
}

// Screen points count y upwards from the bottom and picture rows count downwards, hence the flip:
// at a height of 360, screen y 0 becomes row 359. The camera's pixel size must be set first.
glm::ivec2 ToPicture(const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), camera.pixelHeight - 1 - static_cast<int>(s.y)};
}

// A UI element covering `r` (picture pixels, top-left origin) on a canvas of `height`
// pixels, whose units are pixels with y up.
GameObject* AddElement(const char* name, GameObject* parent, PixelRect r, int height) {
    GameObject* o = GameObject::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    // Anchors and pivot in the lower left corner make the position that of the element's own lower
    // left corner. A 48-pixel-high rectangle at y 16 on a canvas of 360 gets 360 - 16 - 48 = 296.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.0f};
    rt->anchoredPosition = {static_cast<float>(r.x), static_cast<float>(height - r.y - r.h)};
    rt->sizeDelta = {static_cast<float>(r.w), static_cast<float>(r.h)};
    return o;
}

Text* AddText(GameObject* o, const std::string& text, int size) {
    Text* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->wrap = false;
    return t;
}

}  // namespace

// Compares red, green and blue separately and ignores alpha.
bool Near(Color a, Color b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

// Returns the share of pixels near `color` in a square of 2 * radius + 1 per side. Pixels outside
// the picture count neither as hits nor in the total, and a square wholly outside gives 0.
float CoverageOf(const Texture2D& picture, glm::ivec2 center, int radius, Color color, float tolerance) {
    int hits = 0, total = 0;
    for (int y = center.y - radius; y <= center.y + radius; ++y)
        for (int x = center.x - radius; x <= center.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
                continue;
            ++total;
            hits += Near(picture.GetPixel(x, y), color, tolerance);
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

SceneLayout BuildTestScene(World& world, glm::ivec2 size) {
    RenderSettings& settings = RenderSystem::Of(world).settings;
    settings.fog = true;
    settings.fogColor = FOG_COLOR;
    // The camera stands at z = -10, so the crowns and smaller meshes, roughly 10 to 15 units away,
    // stay clear of the fog, while the wall some 310 units away lies far past its end.
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 60.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.0f, 2.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = SKY_COLOR;
    // `ToPicture` runs below before any frame is drawn, so the camera needs its pixel size now.
    camera->pixelWidth = size.x;
    camera->pixelHeight = size.y;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();

    AddMesh("Ground", MeshGenerator::Plane({400.0f, 400.0f}, 4), {0.0f, 0.0f, 100.0f},
            {0.45f, 0.4f, 0.3f, 1.0f});
    AddMesh("Far wall", MeshGenerator::Box({400.0f, 20.0f, 1.0f}), {0.0f, 0.0f, 300.0f},
            {0.3f, 0.3f, 0.3f, 1.0f});
    AddMesh("Box", MeshGenerator::Box({1.5f, 1.5f, 1.5f}), {-3.0f, 0.75f, 0.0f}, {0.8f, 0.2f, 0.15f, 1.0f});
    AddMesh("Ball", MeshGenerator::Sphere(0.8f, 20, 12, {.flat = true}), {0.0f, 0.8f, 1.0f},
            {0.2f, 0.3f, 0.9f, 1.0f});
    AddMesh("Post", MeshGenerator::Capsule(0.4f, 2.0f), {3.0f, 1.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});

    // Mirrored positions give both crowns the same height and depth, leaving the cutout as the
    // difference that matters.
    const Vector3 solidAt{-5.0f, 5.0f, 4.0f}, fadedAt{5.0f, 5.0f, 4.0f};
    for (auto [name, at, cut] :
         {std::tuple{"Solid crown", solidAt, 0.0f}, std::tuple{"Faded crown", fadedAt, 0.5f}}) {
        GameObject* crown = AddMesh(name, MeshGenerator::Sphere(1.5f, 24, 12), at, {0.15f, 0.6f, 0.2f, 1.0f});
        // `material()` gives the renderer its own copy, so the crowns are drawn through that path
        // and the other meshes through their shared materials.
        crown->GetComponent<MeshRenderer>()->material().SetFloat("_Cutout", cut);
    }

    GameObject* sign = GameObject::Create("Billboard");
    sign->transform().SetPosition({0.0f, 5.0f, 4.0f});
    auto* sprite = sign->AddComponent<SpriteRenderer>();
    sprite->sprite = Solid(8, 4, BILLBOARD_COLOR);
    sprite->size = {2.0f, 1.0f};

    SceneLayout layout;
    layout.solidCrown = ToPicture(*camera, solidAt);
    layout.fadedCrown = ToPicture(*camera, fadedAt);
    // At a height of 360 this is 9, a square of 19 by 19 pixels; it grows with the picture as the
    // crowns do.
    layout.crownProbeRadius = size.y / 40;
    layout.billboard = ToPicture(*camera, sign->transform().position());
    // The line of sight to this point passes the ball's centre depth at a height of about 2.07,
    // above the ball's top at 1.6, and runs well under the billboard, so the wall is what shows.
    layout.farWall = ToPicture(*camera, {0.0f, 4.0f, 300.0f});

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();

    layout.image = {16, 16, 48, 48};
    auto icon = std::make_shared<Texture2D>(8, 8, "icon");
    // Texel (0, 0) is red, but (0, 7) and (7, 0) are white, so an icon flipped along one axis
    // fails the corner check.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            icon->SetPixel(x, y, (x + y) % 2 ? Color(1.0f) : Color(0.9f, 0.1f, 0.1f, 1.0f));
    // Smoothing or smaller mip levels would blend the red and white texels, and the check needs
    // their plain colours.
    icon->filter = false;
    icon->mipmaps = false;
    AddElement("Icon", canvas, layout.image, size.y)->AddComponent<Image>()->sprite = {icon, {}};

    layout.bar = {16, size.y - 40, 200, 20};
    GameObject* bar = AddElement("Bar", canvas, layout.bar, size.y);
    bar->AddComponent<Image>()->color = BAR_BACK;
    GameObject* fill = GameObject::Create("Fill", bar);
    // The fill covers the whole bar, so a fill amount of 0.5 ends at the middle of the bar's
    // width.
    fill->AddComponent<RectTransform>()->Stretch();
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->color = BAR_FILL;
    fillImage->fillAmount = 0.5f;

    // Leaves 16 pixels free to the right and below: 196 - 180 and 66 - 50.
    layout.button = {size.x - 196, size.y - 66, 180, 50};
    GameObject* button = AddElement("Button", canvas, layout.button, size.y);
    button->AddComponent<Image>()->color = BUTTON_COLOR;
    button->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label", button);
    label->AddComponent<RectTransform>()->Stretch();
    AddText(label, "OK", 24)->alignment = TextAnchor::MIDDLE_CENTER;

    // The line's box is the size its layout takes, so the ink checks cover the whole line.
    const std::string line = "Вы достигли 5 Уровня!";
    TextLayout measure;
    TextSettings lineSettings;
    // Size and wrapping must match what `AddText` gives the banner, or the measured box would not
    // fit the drawn line.
    lineSettings.pixelSize = 28;
    lineSettings.wrap = false;
    if (const auto& font = Font::Default()) {
        measure.Build(*font, line, lineSettings);
        // The cast drops the fraction, so the added pixel keeps the end of the line inside the
        // box.
        layout.text = {16, 80, static_cast<int>(measure.size().x) + 1,
                       static_cast<int>(measure.size().y) + 1};
        AddText(AddElement("Banner", canvas, layout.text, size.y), line, 28);
    }
    return layout;
}

// The fatal assertions need a function returning void, and they leave this function but not the
// calling test.
void CheckTestPicture(const Texture2D& picture, const SceneLayout& layout) {
    ASSERT_GT(picture.width, 0);
    // Not blank: many colours appear.
    int distinct = 0;
    // No real colour has negative channels, so the first sample counts as a change. The count is
    // of changes between successive samples, so a colour that comes back is counted again.
    Color previous{-1.0f};
    for (int y = 0; y < picture.height; y += 7)
        for (int x = 0; x < picture.width; x += 7) {
            Color c = picture.GetPixel(x, y);
            if (!Near(c, previous, 0.05f))
                ++distinct;
            previous = c;
        }
    EXPECT_GT(distinct, 50) << "the picture is nearly uniform";

    int r = layout.crownProbeRadius;
    // The sky shows through a crown exactly where it is cut away.
    EXPECT_LT(CoverageOf(picture, layout.solidCrown, r, SKY_COLOR, 0.04f), 0.02f) << "solid crown";
    // A cutout of 0.5 should let the sky through on about half of the pixels; the margin allows
    // for the pattern not dividing the square evenly.
    EXPECT_NEAR(CoverageOf(picture, layout.fadedCrown, r, SKY_COLOR, 0.04f), 0.5f, 0.1f)
        << "a crown cut half away";

    // Radius 3 gives 49 pixels, of which at most two may differ.
    EXPECT_GT(CoverageOf(picture, layout.billboard, 3, BILLBOARD_COLOR, 0.06f), 0.95f) << "billboard";
    EXPECT_TRUE(Near(picture.GetPixel(layout.farWall.x, layout.farWall.y), FOG_COLOR, 0.03f))
        << "beyond the fog's end only fog colour remains";

    auto [bx, by, bw, bh] = layout.bar;
    // With the bar at x 16 and 200 wide these are x 66 and 166, either side of the fill's end at
    // 116. The two later probes, at 114 and 118, pin that edge down to a few pixels.
    glm::ivec2 filled{bx + bw / 4, by + bh / 2}, empty{bx + 3 * bw / 4, by + bh / 2};
    EXPECT_TRUE(Near(picture.GetPixel(filled.x, filled.y), BAR_FILL, 0.03f)) << "bar filled up to half";
    EXPECT_TRUE(Near(picture.GetPixel(empty.x, empty.y), BAR_BACK, 0.03f)) << "bar empty past half";
    EXPECT_TRUE(Near(picture.GetPixel(bx + bw / 2 - 2, by + bh / 2), BAR_FILL, 0.03f));
    EXPECT_TRUE(Near(picture.GetPixel(bx + bw / 2 + 2, by + bh / 2), BAR_BACK, 0.03f));

    auto [ix, iy, iw, ih] = layout.image;
    // Eight texels across 48 pixels make 6 pixels each, so an offset of 3 hits the middle of the
    // first, and 6 + 3 the middle of the second.
    EXPECT_TRUE(Near(picture.GetPixel(ix + 3, iy + 3), {0.9f, 0.1f, 0.1f, 1.0f}, 0.03f))
        << "image corner texel";
    EXPECT_TRUE(Near(picture.GetPixel(ix + iw / 8 + 3, iy + 3), Color(1.0f), 0.03f)) << "image next texel";

    auto [tx, ty, tw, th] = layout.text;
    ASSERT_GT(tw, 0) << "no font to draw the text line with";
    // `AddText` sets no colour, so these counts rely on text being white by default.
    int ink = 0, inkAbove = 0;
    for (int x = tx; x < tx + tw; ++x) {
        for (int y = ty; y < ty + th; ++y)
            ink += Near(picture.GetPixel(x, y), Color(1.0f), 0.1f);
        // One row, 4 pixels above the box, is enough to catch a line placed too high.
        inkAbove += Near(picture.GetPixel(x, ty - 4), Color(1.0f), 0.1f);
    }
    EXPECT_GT(ink, tw * th / 12) << "text ink where the line is";
    EXPECT_EQ(inkAbove, 0) << "no ink above it";
    // Ink spreads along the whole line, not just one glyph.
    int inkedColumns = 0;
    // Samples every eighth column and leaves a column at its first ink. For a width of 300 that is
    // 38 columns, of which more than 300 / 8 / 2 = 18 need ink.
    for (int x = tx; x < tx + tw; x += 8) {
        bool any = false;
        for (int y = ty; y < ty + th && !any; ++y)
            any = Near(picture.GetPixel(x, y), Color(1.0f), 0.1f);
        inkedColumns += any;
    }
    EXPECT_GT(inkedColumns, tw / 8 / 2);

    auto [ux, uy, uw, uh] = layout.button;
    // Close to the corner, clear of the centred label, so the plain face colour is expected.
    EXPECT_TRUE(Near(picture.GetPixel(ux + 6, uy + 6), BUTTON_COLOR, 0.03f)) << "button face";
    int labelInk = 0;
    for (int y = uy; y < uy + uh; ++y)
        for (int x = ux; x < ux + uw; ++x)
            labelInk += Near(picture.GetPixel(x, y), Color(1.0f), 0.1f);
    EXPECT_GT(labelInk, 20) << "the button's label";
}

}  // namespace ho::test
