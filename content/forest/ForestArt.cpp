#include "content/forest/ForestArt.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/art/ArtTextures.h"
#include "content/forest/ValueNoise.h"
#include "engine/core/Random.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

const MeshStyle kFlat{.flat = true};
const Color kSnow{0.93f, 0.95f, 1.0f, 1.0f};

Matrix4x4 Place(Vector3 position, Vector3 euler = Vec3::zero, Vector3 scale = Vec3::one) {
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), position);
    m *= glm::mat4_cast(Quat::Euler(euler));
    return glm::scale(m, scale);
}

MeshRef Share(Mesh mesh, const char* name) {
    mesh.name = name;
    return std::make_shared<Mesh>(std::move(mesh));
}

MaterialRef MakeMaterial(const char* name, Color color = Color(1.0f), TextureRef texture = nullptr,
                         Vector2 tiling = Vector2(1.0f)) {
    auto m = std::make_shared<Material>(name);
    m->color = color;
    m->mainTexture = std::move(texture);
    m->mainTextureScale = tiling;
    return m;
}

// The average colour of a texture, so vertex colours can be turned into tints of it.
Color MeanOf(const Texture2D& t) {
    Color sum{0.0f};
    for (int y = 0; y < t.height; y += 2)
        for (int x = 0; x < t.width; x += 2)
            sum += t.GetPixel(x, y);
    return sum / static_cast<float>(((t.width + 1) / 2) * ((t.height + 1) / 2));
}

// A vertex colour that, multiplied with a texture of average `mean`, gives about `wanted`.
Color TintFor(Color wanted, Color mean) {
    Color t = glm::clamp(wanted / glm::max(mean, Color(0.05f)), Color(0.0f), Color(1.0f));
    t.a = 1.0f;
    return t;
}

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Whitens the faces that look up, as if snow had settled on them.
void SettleSnow(Mesh& mesh, float above) {
    if (mesh.colors.empty())
        mesh.colors.assign(mesh.vertexCount(), Color(1.0f));
    for (size_t i = 0; i < mesh.vertexCount(); ++i)
        if (mesh.normals[i].y > above)
            mesh.colors[i] = kSnow;
}

// The faces of a flat-shaded mesh that do not look straight up or down: a cylinder
// without its end caps.
Mesh WithoutCaps(Mesh m) {
    std::vector<uint32_t> sides;
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        if (std::abs(m.normals[m.triangles[t]].y) < 0.9f)
            sides.insert(sides.end(), {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]});
    m.triangles = std::move(sides);
    return m;
}

// A model at full detail, its stand-in for far away made from the same parts, and one
// shape inside the model's bounds for farthest away.
struct Detailed {
    Mesh model, far, farthest;
};

// One `part` stretched over the model's bounds, in `color`.
Mesh Filling(const Mesh& model, const Mesh& part, Color color, Vector3 squeeze = Vec3::one) {
    Bounds b = model.CalculateBounds();
    return MeshGenerator::Merge({{&part, Place(b.center(), Vec3::zero, b.extents() * squeeze), color}});
}

// Darkens the faces of a winter crown or bush that the snow left bare by how deep inside
// and low down they lie, so the lit snow on top gives way to shadowed leaves underneath
// instead of one flat grey. By position alone, so corners the faces share stay shared.
void ShadeUnderSnow(Mesh& mesh, float bottom, float top) {
    for (size_t i = 0; i < mesh.vertexCount(); ++i) {
        if (mesh.colors[i] == kSnow)
            continue;
        Vector3 v = mesh.vertices[i];
        float t = std::clamp((v.y - bottom) / (top - bottom), 0.0f, 1.0f);
        float rim = std::clamp(glm::length(Vector2{v.x, v.z}) * 2.0f, 0.0f, 1.0f);
        mesh.colors[i] = Shade(mesh.colors[i], 0.55f + 0.3f * t + 0.25f * rim);
    }
}

Detailed Blob(RandomGenerator& random, int lumps, Vector3 spread, float lumpRadius, Color color,
              float colorJitter) {
    Mesh lump = MeshGenerator::Sphere(1.0f, 8, 5, kFlat);
    // Every other meridian of the near lump and fewer rings: inside it, and a quarter of its faces.
    Mesh farLump = MeshGenerator::Sphere(1.0f, 4, 3, kFlat);
    std::vector<MeshPart> parts, farParts;
    for (int i = 0; i < lumps; ++i) {
        Vector3 at{random.Range(-spread.x, spread.x), random.Range(-spread.y, spread.y),
                   random.Range(-spread.z, spread.z)};
        float r = lumpRadius * random.Range(0.75f, 1.15f);
        Matrix4x4 place = Place(at, {0.0f, random.Range(0.0f, 360.0f), 0.0f}, Vector3{r, r * 0.85f, r});
        Color shade = Shade(color, 1.0f + random.Range(-colorJitter, colorJitter));
        parts.push_back({&lump, place, shade});
        farParts.push_back({&farLump, place, shade});
    }
    Mesh model = MeshGenerator::Merge(parts);
    // A ball of radius 1 fits the box of half-extents 1 that the bounds stretch it to.
    Mesh farthest = Filling(model, MeshGenerator::Sphere(1.0f, 7, 4, kFlat), color);
    return {std::move(model), MeshGenerator::Merge(farParts), std::move(farthest)};
}

Detailed OakCrown(RandomGenerator& random, bool winter) {
    // In winter the oaks keep their dry brown leaves under the snow.
    Color leaves = winter ? Color{0.62f, 0.45f, 0.3f, 1.0f} : Color{0.27f, 0.5f, 0.18f, 1.0f};
    Detailed d = Blob(random, 8, {0.25f, 0.2f, 0.25f}, 0.27f, leaves, 0.12f);
    if (winter)
        for (Mesh* m : {&d.model, &d.far, &d.farthest}) {
            SettleSnow(*m, 0.15f);
            ShadeUnderSnow(*m, -0.45f, 0.2f);
        }
    return d;
}

Detailed SpruceCrown(RandomGenerator& random, bool winter) {
    const float kNonagonInner = std::cos(PI / 9.0f);
    Mesh tier = MeshGenerator::Cone(1.0f, 1.0f, 9, kFlat);
    Mesh farTier = MeshGenerator::Cone(1.0f, 1.0f, 5, kFlat);
    std::vector<MeshPart> parts, farParts;
    const int tiers = 5;
    for (int i = 0; i < tiers; ++i) {
        float t = static_cast<float>(i) / (tiers - 1);
        float radius = 0.5f * (1.0f - 0.78f * t) * random.Range(0.92f, 1.05f);
        float y = -0.38f + 0.78f * t;
        Matrix4x4 place =
            Place({0.0f, y, 0.0f}, {0.0f, random.Range(0.0f, 360.0f), 0.0f}, {radius, 0.3f, radius});
        Color shade = Shade(Color{0.12f, 0.32f, 0.2f, 1.0f}, random.Range(0.9f, 1.1f));
        parts.push_back({&tier, place, shade});
        // Drawn round the nonagon's inner circle, so the turned pentagon stays inside it.
        farParts.push_back({&farTier, glm::scale(place, {kNonagonInner, 1.0f, kNonagonInner}), shade});
    }
    Mesh model = MeshGenerator::Merge(parts);
    // One cone from the lowest tier's rim to the top: the cone's height and diameter are 1,
    // so the bounds' half-extents stretch it over twice.
    Mesh farthest = Filling(model, MeshGenerator::Cone(1.0f, 1.0f, 5, kFlat), {0.12f, 0.32f, 0.2f, 1.0f},
                            {kNonagonInner, 2.0f, kNonagonInner});
    Detailed d{std::move(model), MeshGenerator::Merge(farParts), std::move(farthest)};
    if (winter)
        for (Mesh* m : {&d.model, &d.far, &d.farthest})
            SettleSnow(*m, 0.55f);
    return d;
}

Detailed BirchCrown(RandomGenerator& random, bool winter) {
    if (!winter)
        return Blob(random, 6, {0.2f, 0.3f, 0.2f}, 0.24f, {0.48f, 0.66f, 0.24f, 1.0f}, 0.12f);
    // Bare in winter: a few twigs fanning out from the top of the trunk.
    Mesh twig = MeshGenerator::Cylinder(0.5f, 1.0f, 5, kFlat);
    Mesh farTwig = MeshGenerator::Cylinder(0.5f, 1.0f, 3, kFlat);
    std::vector<MeshPart> parts, farParts, farthestParts;
    for (int i = 0; i < 9; ++i) {
        float yaw = i * 40.0f + random.Range(-10.0f, 10.0f), lean = random.Range(25.0f, 50.0f);
        Matrix4x4 m = Place({0.0f, -0.25f + 0.05f * (i % 3), 0.0f}, {0.0f, yaw, 0.0f});
        m = glm::rotate(m, glm::radians(lean), Vector3{1.0f, 0.0f, 0.0f});
        m = glm::translate(m, {0.0f, 0.3f, 0.0f});
        m = glm::scale(m, {0.025f, 0.6f, 0.025f});
        parts.push_back({&twig, m, Color{0.75f, 0.72f, 0.68f, 1.0f}});
        farParts.push_back({&farTwig, m, Color{0.75f, 0.72f, 0.68f, 1.0f}});
        if (i % 3 == 0)
            farthestParts.push_back(farParts.back());
    }
    return {MeshGenerator::Merge(parts), MeshGenerator::Merge(farParts), MeshGenerator::Merge(farthestParts)};
}

Detailed Rock(RandomGenerator& random) {
    Mesh m = MeshGenerator::Sphere(0.5f, 7, 5);
    // Knock the ball about into a boulder, then facet it.
    constexpr float kLeast = 0.82f;
    for (Vector3& v : m.vertices)
        v *= random.Range(kLeast, 1.12f);
    m.RecalculateNormals();
    m.MakeFlat();
    const Color shade = Shade(Color(1.0f), random.Range(0.8f, 1.0f));
    m.SetColor(shade);
    // Far away, a plain ball as small as the boulder's deepest dent.
    Mesh far = MeshGenerator::Sphere(0.5f * kLeast, 5, 3, kFlat);
    far.SetColor(shade);
    return {std::move(m), std::move(far), {}};
}

// One grass blade: a thin upright triangle, `height` tall, leaning a little along +Z,
// with a face on each side (back faces are culled) and normals that point up, so both
// sides catch the light as the ground around them does.
Mesh Blade(float width, float height) {
    Mesh m;
    m.vertices = {{-width, 0.0f, 0.0f}, {width, 0.0f, 0.0f}, {0.0f, height, height * 0.15f}};
    m.normals.assign(3, Vec3::up);
    m.uv = {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}};
    m.triangles = {0, 2, 1, 0, 1, 2};
    return m;
}

Mesh Tuft(RandomGenerator& random, bool flower) {
    Mesh blade = Blade(0.05f, 1.0f);
    std::vector<MeshPart> parts;
    Color green{0.3f, 0.55f, 0.2f, 1.0f};
    for (int i = 0; i < (flower ? 2 : 4); ++i) {
        float h = random.Range(0.35f, 0.7f);
        parts.push_back({&blade,
                         Place({random.Range(-0.12f, 0.12f), 0.0f, random.Range(-0.12f, 0.12f)},
                               {0.0f, random.Range(0.0f, 360.0f), 0.0f}, {1.0f, h, 1.0f}),
                         Shade(green, random.Range(0.8f, 1.2f))});
    }
    return MeshGenerator::Merge(parts);
}

Mesh Flower(RandomGenerator& random, Color petals) {
    Mesh m = Tuft(random, true);
    Mesh stem = Blade(0.015f, 0.5f);
    Mesh head = MeshGenerator::Cone(0.07f, 0.04f, 5, kFlat);
    return MeshGenerator::Merge(
        {{&m, Matrix4x4(1.0f), Color(1.0f)},
         {&stem, Place({0.0f, 0.0f, 0.0f}), {0.3f, 0.55f, 0.2f, 1.0f}},
         {&stem, Place({0.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}), {0.3f, 0.55f, 0.2f, 1.0f}},
         {&head, Place({0.0f, 0.52f, 0.075f}, {180.0f, 0.0f, 0.0f}), petals}});
}

}  // namespace

ForestArt::ForestArt(Season s) : season(s) {
    const bool winter = season == Season::WINTER;
    RandomGenerator random(ForestPlan::kLayoutSeed + 3u);

    const ArtTextures& textures = ArtTextures::Shared();
    // Summer crowns wear the leaf texture (the lightest, tinted darker per kind); winter
    // crowns are plain colours, so the snow settled on them stays white.
    crowns = winter ? MakeMaterial("Crowns")
                    : MakeMaterial("Crowns", Color(1.0f), textures.leaves[2], {2.0f, 2.0f});
    for (int k = 0; k < 3; ++k)
        barks[k] = MakeMaterial("Bark", Color(1.0f), textures.bark[k], {3.0f, k == 2 ? 3.0f : 6.0f});
    bark = barks[0];
    groundTexture_ = winter ? textures.snow : textures.grass;
    ground = MakeMaterial("Ground", Color(1.0f), groundTexture_, {100.0f, 100.0f});
    plants = MakeMaterial("Plants");
    stone = MakeMaterial("Stone", Color(1.0f), winter ? textures.snowyRock : textures.rock, {2.0f, 2.0f});
    water = MakeMaterial("Water", Color(1.0f), winter ? textures.ice : textures.water, {12.0f, 12.0f});
    figures = MakeMaterial("Figures");
    crownMean_ = MeanOf(*textures.leaves[2]);

    trunk = Share(MeshGenerator::Cylinder(0.5f, 1.0f, 10, kFlat), "Trunk");
    birchTrunk = Share(MeshGenerator::Cylinder(0.5f, 1.0f, 8, kFlat), "Birch Trunk");
    // Every other side of the near trunks: the same outline, inside their bounds. Their
    // ends stand in the ground and in the crown.
    farTrunk = Share(WithoutCaps(MeshGenerator::Cylinder(0.5f, 1.0f, 5, kFlat)), "Far Trunk");
    farBirchTrunk = Share(WithoutCaps(MeshGenerator::Cylinder(0.5f, 1.0f, 4, kFlat)), "Far Birch Trunk");
    farthestTrunk = Share(WithoutCaps(MeshGenerator::Cylinder(0.5f, 1.0f, 3, kFlat)), "Farthest Trunk");
    for (int i = 0; i < 3; ++i) {
        auto share = [&](Detailed d, TreeKind kind, std::array<MeshRef, 3>& models, const char* name) {
            for (Mesh* m : {&d.model, &d.far, &d.farthest})
                if (!winter)
                    for (Color& c : m->colors)
                        c = TintFor(c, crownMean_);
            models[i] = Share(std::move(d.model), name);
            farCrowns_[static_cast<size_t>(kind)][0][i] = Share(std::move(d.far), name);
            farCrowns_[static_cast<size_t>(kind)][1][i] = Share(std::move(d.farthest), name);
        };
        share(OakCrown(random, winter), TreeKind::OAK, oakCrowns, "Oak Crown");
        share(SpruceCrown(random, winter), TreeKind::SPRUCE, spruceCrowns, "Spruce Crown");
        share(BirchCrown(random, winter), TreeKind::BIRCH, birchCrowns, "Birch Crown");
        Detailed bush =
            Blob(random, 5, {0.3f, 0.12f, 0.3f}, 0.32f,
                 winter ? Color{0.35f, 0.3f, 0.25f, 1.0f} : Color{0.2f, 0.42f, 0.16f, 1.0f}, 0.15f);
        for (Mesh* m : {&bush.model, &bush.far}) {
            if (winter) {
                SettleSnow(*m, 0.25f);
                ShadeUnderSnow(*m, -0.3f, 0.15f);
            }
            for (Vector3& v : m->vertices)
                v.y += 0.3f;
        }
        bushes[i] = Share(std::move(bush.model), "Bush");
        farBushes[i] = Share(std::move(bush.far), "Far Bush");
        Detailed rock = Rock(random);
        if (winter)
            for (Mesh* m : {&rock.model, &rock.far})
                SettleSnow(*m, 0.6f);
        rocks[i] = Share(std::move(rock.model), "Rock");
        farRocks[i] = Share(std::move(rock.far), "Far Rock");
    }
    Mesh logMesh =
        MeshGenerator::Cylinder(0.5f, 1.0f, 9, {.flat = true, .color = Color{0.85f, 0.85f, 0.85f, 1.0f}});
    if (winter)
        SettleSnow(logMesh, 0.7f);
    log = Share(std::move(logMesh), "Log");
    hole = Share(MeshGenerator::Sphere(0.5f, 12, 6, {.color = {0.08f, 0.05f, 0.03f, 1.0f}}), "Hollow Mouth");
    branchStub = Share(MeshGenerator::Cylinder(0.5f, 1.0f, 6, kFlat), "Branch");

    for (int i = 0; i < 3; ++i) {
        grassTufts_[i] = Tuft(random, false);
        const Color petals[3] = {
            {0.95f, 0.85f, 0.2f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, {0.6f, 0.35f, 0.85f, 1.0f}};
        flowers_[i] = Flower(random, petals[i]);
    }
}

const MeshRef& ForestArt::Crown(TreeKind kind, int variant) const {
    const auto& set = kind == TreeKind::OAK      ? oakCrowns
                      : kind == TreeKind::SPRUCE ? spruceCrowns
                                                 : birchCrowns;
    return set[static_cast<size_t>(variant) % set.size()];
}

const MeshRef& ForestArt::FarCrown(TreeKind kind, int variant, int level) const {
    const auto& set = farCrowns_[static_cast<size_t>(kind)][static_cast<size_t>(std::clamp(level, 0, 1))];
    return set[static_cast<size_t>(variant) % set.size()];
}

Mesh ForestArt::GroundCover(const std::vector<DecorPlan>& decor, DecorKind kind, Vector2 min,
                            Vector2 max) const {
    std::vector<MeshPart> parts;
    for (const DecorPlan& d : decor) {
        if (d.kind != kind || d.position.x < min.x || d.position.z < min.y || d.position.x >= max.x ||
            d.position.z >= max.y)
            continue;
        const auto& set = kind == DecorKind::FLOWER ? flowers_ : grassTufts_;
        parts.push_back({&set[static_cast<size_t>(d.variant) % 3],
                         Place(d.position, {0.0f, d.yaw, 0.0f}, d.scale), Color(1.0f)});
    }
    return MeshGenerator::Merge(parts);
}

std::vector<Color> ForestArt::GroundColors(const Terrain& terrain) const {
    const bool winter = season == Season::WINTER;
    ValueNoise noise(ForestPlan::kLayoutSeed + 5u);
    const Color groundMean = MeanOf(*groundTexture_);
    const Color grass{0.33f, 0.5f, 0.2f, 1.0f}, moss{0.25f, 0.42f, 0.17f, 1.0f},
        soil{0.45f, 0.35f, 0.22f, 1.0f}, sand{0.72f, 0.66f, 0.48f, 1.0f}, mud{0.3f, 0.28f, 0.18f, 1.0f},
        cliff{0.45f, 0.43f, 0.4f, 1.0f}, snow{0.9f, 0.92f, 0.97f, 1.0f}, trodden{0.88f, 0.87f, 0.86f, 1.0f};
    std::vector<Color> colors(terrain.heights().size());
    for (int z = 0; z < forest::kSamples; ++z)
        for (int x = 0; x < forest::kSamples; ++x) {
            Vector3 v{x * forest::kCellSize, terrain.sample(x, z), z * forest::kCellSize};
            float n = noise.Fractal(v.x / 9.0f, v.z / 9.0f, 2);
            Color c = winter ? Shade(snow, 0.96f + 0.06f * n) : glm::mix(grass, moss, n);
            float path = Terrain::DistanceToPath(v.x, v.z);
            if (path < forest::kPathHalfWidth + 0.8f) {
                // Summer paths are bare soil. Winter paths are snow pressed a shade duller:
                // a blue-grey there, spread by the grid's spacing and darkened again by the
                // blue light, drew a star of dark bands from the clearing across the snow.
                float t = std::clamp((forest::kPathHalfWidth + 0.8f - path) / 1.2f, 0.0f, 1.0f);
                c = glm::mix(c, winter ? trodden : soil, t);
            }
            if (v.y < forest::kWaterLevel + 0.9f)
                c = winter ? Shade(snow, 0.92f) : glm::mix(sand, mud, n);
            if (terrain.SlopeAt(v.x, v.z) > 38.0f)
                c = Shade(cliff, 0.9f + 0.2f * n);
            colors[static_cast<size_t>(z) * forest::kSamples + x] = TintFor(c, groundMean);
        }
    return colors;
}

}  // namespace ho
