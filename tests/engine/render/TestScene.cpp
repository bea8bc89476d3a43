#include "TestScene.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace ho::test {
namespace {

GameObject* AddMesh(const char* name, Mesh mesh, Vector3 position, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(std::move(mesh));
    auto material = std::make_shared<Material>(name);
    material->color = color;
    r->SetSharedMaterial(material);
    return o;
}

TextureRef Solid(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h, "solid");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

glm::ivec2 ToPicture(const Camera& camera, Vector3 world) {
    Vector3 s = camera.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), camera.pixelHeight - 1 - static_cast<int>(s.y)};
}

// Decodes UTF-8 (well-formed input only: this is test text we wrote ourselves).
std::vector<int> Codepoints(const std::string& s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        int cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

bool Near(Color a, Color b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

float CoverageOf(const Texture2D& picture, glm::ivec2 center, int radius, Color color, float tolerance) {
    int hits = 0, total = 0;
    for (int y = center.y - radius; y <= center.y + radius; ++y)
        for (int x = center.x - radius; x <= center.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            ++total;
            hits += Near(picture.GetPixel(x, y), color, tolerance);
        }
    return total ? static_cast<float>(hits) / total : 0.0f;
}

TextureRef BakeText(const std::string& utf8, float pixelHeight) {
    std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) return nullptr;
    float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    std::vector<int> text = Codepoints(utf8);
    float width = 0.0f;
    for (int cp : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        width += advance * scale;
    }
    int w = static_cast<int>(width) + 2, h = static_cast<int>(pixelHeight) + 2;
    auto texture = std::make_shared<Texture2D>(w, h, "text");
    texture->mipmaps = false;
    texture->repeat = false;
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h, 0);
    float pen = 1.0f;
    int baseline = static_cast<int>(ascent * scale) + 1;
    for (int cp : text) {
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
        stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
        int gx = static_cast<int>(pen) + x0, gy = baseline + y0;
        if (gx >= 0 && gy >= 0 && gx + (x1 - x0) <= w && gy + (y1 - y0) <= h)
            stbtt_MakeCodepointBitmap(&info, &coverage[static_cast<size_t>(gy) * w + gx], x1 - x0, y1 - y0, w, scale,
                                      scale, cp);
        pen += advance * scale;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, coverage[y * w + x] / 255.0f});
    return texture;
}

SceneLayout BuildTestScene(World& world, glm::ivec2 size) {
    RenderSettings& settings = RenderSystem::Of(world).settings;
    settings.fog = true;
    settings.fogColor = FOG_COLOR;
    settings.fogStartDistance = 20.0f;
    settings.fogEndDistance = 60.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({0.0f, 2.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = SKY_COLOR;
    camera->pixelWidth = size.x;
    camera->pixelHeight = size.y;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun->AddComponent<Light>();

    AddMesh("Ground", MeshGenerator::Plane({400.0f, 400.0f}, 4), {0.0f, 0.0f, 100.0f}, {0.45f, 0.4f, 0.3f, 1.0f});
    AddMesh("Far wall", MeshGenerator::Box({400.0f, 20.0f, 1.0f}), {0.0f, 0.0f, 300.0f}, {0.3f, 0.3f, 0.3f, 1.0f});
    AddMesh("Box", MeshGenerator::Box({1.5f, 1.5f, 1.5f}), {-3.0f, 0.75f, 0.0f}, {0.8f, 0.2f, 0.15f, 1.0f});
    AddMesh("Ball", MeshGenerator::Sphere(0.8f, 20, 12, {.flat = true}), {0.0f, 0.8f, 1.0f},
            {0.2f, 0.3f, 0.9f, 1.0f});
    AddMesh("Post", MeshGenerator::Capsule(0.4f, 2.0f), {3.0f, 1.0f, 0.0f}, {0.9f, 0.9f, 0.9f, 1.0f});

    const Vector3 solidAt{-5.0f, 5.0f, 4.0f}, fadedAt{5.0f, 5.0f, 4.0f};
    for (auto [name, at, cut] : {std::tuple{"Solid crown", solidAt, 0.0f}, std::tuple{"Faded crown", fadedAt, 0.5f}}) {
        GameObject* crown = AddMesh(name, MeshGenerator::Sphere(1.5f, 24, 12), at, {0.15f, 0.6f, 0.2f, 1.0f});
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
    layout.crownProbeRadius = size.y / 40;
    layout.billboard = ToPicture(*camera, sign->transform().position());
    layout.farWall = ToPicture(*camera, {0.0f, 4.0f, 300.0f});

    auto& overlay = world.AddSystem<FixedOverlay>();
    DrawList2D& list = overlay.list;
    layout.image = {16, 16, 48, 48};
    auto icon = std::make_shared<Texture2D>(8, 8, "icon");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) icon->SetPixel(x, y, (x + y) % 2 ? Color(1.0f) : Color(0.9f, 0.1f, 0.1f, 1.0f));
    icon->filter = false;
    icon->mipmaps = false;
    list.AddQuad({16, 16}, {64, 64}, {0, 0}, {1, 1}, Color(1.0f), icon);

    layout.bar = {16, size.y - 40, 200, 20};
    list.AddQuad({16, size.y - 40.0f}, {216, size.y - 20.0f}, {0, 0}, {1, 1}, BAR_BACK, nullptr);
    list.AddQuad({16, size.y - 40.0f}, {116, size.y - 20.0f}, {0, 0}, {1, 1}, BAR_FILL, nullptr);

    layout.button = {size.x - 196, size.y - 66, 180, 50};
    list.AddQuad({size.x - 196.0f, size.y - 66.0f}, {size.x - 16.0f, size.y - 16.0f}, {0, 0}, {1, 1},
                 {0.25f, 0.35f, 0.6f, 1.0f}, nullptr);
    if (TextureRef label = BakeText("OK", 24.0f)) {
        Vector2 at{size.x - 106.0f - label->width * 0.5f, size.y - 41.0f - label->height * 0.5f};
        list.AddQuad(at, at + Vector2(label->width, label->height), {0, 0}, {1, 1}, Color(1.0f), label);
    }

    if (TextureRef line = BakeText("Вы достигли 5 Уровня!", 28.0f)) {
        layout.text = {16, 80, line->width, line->height};
        list.AddQuad({16, 80}, {16.0f + line->width, 80.0f + line->height}, {0, 0}, {1, 1}, Color(1.0f), line);
    }
    return layout;
}

void CheckTestPicture(const Texture2D& picture, const SceneLayout& layout) {
    ASSERT_GT(picture.width, 0);
    // Not blank: many colours appear.
    int distinct = 0;
    Color previous{-1.0f};
    for (int y = 0; y < picture.height; y += 7)
        for (int x = 0; x < picture.width; x += 7) {
            Color c = picture.GetPixel(x, y);
            if (!Near(c, previous, 0.05f)) ++distinct;
            previous = c;
        }
    EXPECT_GT(distinct, 50) << "the picture is nearly uniform";

    int r = layout.crownProbeRadius;
    // The sky shows through a crown exactly where it is cut away.
    EXPECT_LT(CoverageOf(picture, layout.solidCrown, r, SKY_COLOR, 0.04f), 0.02f) << "solid crown";
    EXPECT_NEAR(CoverageOf(picture, layout.fadedCrown, r, SKY_COLOR, 0.04f), 0.5f, 0.1f)
        << "a crown cut half away";

    EXPECT_GT(CoverageOf(picture, layout.billboard, 3, BILLBOARD_COLOR, 0.06f), 0.95f) << "billboard";
    EXPECT_TRUE(Near(picture.GetPixel(layout.farWall.x, layout.farWall.y), FOG_COLOR, 0.03f))
        << "beyond the fog's end only fog colour remains";

    auto [bx, by, bw, bh] = layout.bar;
    glm::ivec2 filled{bx + bw / 4, by + bh / 2}, empty{bx + 3 * bw / 4, by + bh / 2};
    EXPECT_TRUE(Near(picture.GetPixel(filled.x, filled.y), BAR_FILL, 0.03f)) << "bar filled up to half";
    EXPECT_TRUE(Near(picture.GetPixel(empty.x, empty.y), BAR_BACK, 0.03f)) << "bar empty past half";
    EXPECT_TRUE(Near(picture.GetPixel(bx + bw / 2 - 2, by + bh / 2), BAR_FILL, 0.03f));
    EXPECT_TRUE(Near(picture.GetPixel(bx + bw / 2 + 2, by + bh / 2), BAR_BACK, 0.03f));

    auto [ix, iy, iw, ih] = layout.image;
    EXPECT_TRUE(Near(picture.GetPixel(ix + 3, iy + 3), {0.9f, 0.1f, 0.1f, 1.0f}, 0.03f)) << "image corner texel";
    EXPECT_TRUE(Near(picture.GetPixel(ix + iw / 8 + 3, iy + 3), Color(1.0f), 0.03f)) << "image next texel";

    auto [tx, ty, tw, th] = layout.text;
    ASSERT_GT(tw, 0) << "no font to draw the text line with";
    int ink = 0, inkAbove = 0;
    for (int x = tx; x < tx + tw; ++x) {
        for (int y = ty; y < ty + th; ++y) ink += Near(picture.GetPixel(x, y), Color(1.0f), 0.1f);
        inkAbove += Near(picture.GetPixel(x, ty - 4), Color(1.0f), 0.1f);
    }
    EXPECT_GT(ink, tw * th / 12) << "text ink where the line is";
    EXPECT_EQ(inkAbove, 0) << "no ink above it";
    // Ink spreads along the whole line, not just one glyph.
    int inkedColumns = 0;
    for (int x = tx; x < tx + tw; x += 8) {
        bool any = false;
        for (int y = ty; y < ty + th && !any; ++y) any = Near(picture.GetPixel(x, y), Color(1.0f), 0.1f);
        inkedColumns += any;
    }
    EXPECT_GT(inkedColumns, tw / 8 / 2);

    auto [ux, uy, uw, uh] = layout.button;
    EXPECT_TRUE(Near(picture.GetPixel(ux + 6, uy + 6), {0.25f, 0.35f, 0.6f, 1.0f}, 0.03f)) << "button face";
}

}  // namespace ho::test
