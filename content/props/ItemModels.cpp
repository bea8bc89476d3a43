/*
 * Assembles small item models from ellipsoids, cylinders and cones, and places each in a scene as
 * a single object. BuildItem asks ItemMesh and ItemMaterial for the shared parts; ItemMesh gives
 * FigureKit::Shared a name and a builder that goes through MakeMesh to the function for that
 * model. Those functions add shapes to a local ShapeBuilder in metres, with the ground at y = 0,
 * and finish with Build. The text from ItemModelName labels mesh and material and is the fallback
 * object name, so a new model needs a case in both switches.
 */
#include "content/props/ItemModels.h"

#include <cmath>
#include <map>

#include "content/figures/FigureKit.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {
namespace {

const Color LEAF{0.3f, 0.62f, 0.2f, 1.0f};
const Color TWIG{0.42f, 0.3f, 0.18f, 1.0f};

// An acorn standing on its tip: nut, scaly cap and stem, `size` metres tall.
void AddAcorn(ShapeBuilder& b, float size, Vector3 at, Color nut, Color cap) {
    // The numbers below are proportions for a 0.14 m acorn, and k scales radii and offsets
    // together so the parts keep touching. A size of 0.24 gives k of about 1.71.
    float k = size / 0.14f;
    // The vertical radius equals the centre's height, so the nut just touches the ground at any k.
    b.Add(FigureKit::Ellipsoid(Vector3(0.045f, 0.058f, 0.045f) * k, 8, 6),
          at + Vector3(0.0f, 0.058f, 0.0f) * k, Vec3::zero, Vec3::one, nut);
    b.Add(FigureKit::Ellipsoid(Vector3(0.05f, 0.028f, 0.05f) * k, 9, 4), at + Vector3(0.0f, 0.1f, 0.0f) * k,
          Vec3::zero, Vec3::one, cap);
    b.Add(MeshGenerator::Cylinder(0.008f * k, 0.03f * k, 5), at + Vector3(0.004f, 0.135f, 0.0f) * k,
          {0.0f, 0.0f, -12.0f}, Vec3::one, cap * 0.8f);
    b.Add(MeshGenerator::Cone(0.012f * k, 0.02f * k, 5), at + Vector3(0.0f, 0.005f, 0.0f) * k,
          {180.0f, 0.0f, 0.0f}, Vec3::one, nut * 0.75f);  // the tip
}

// The offset uses yaw alone while the blade is also pitched, so the leaf's middle stays at the
// height of `at` and its inner end hangs lower. For a length of 0.08 that end is about 0.01 m
// down, so leaves near the ground need some height in `at`.
void AddLeaf(ShapeBuilder& b, Vector3 at, float yaw, float length, Color color) {
    b.Add(FigureKit::Ellipsoid({length * 0.3f, 0.006f, length * 0.5f}, 6, 3),
          at + Quat::Euler(0.0f, yaw, 0.0f) * Vector3(0.0f, 0.0f, length * 0.5f), {-15.0f, yaw, 0.0f},
          Vec3::one, color);
}

Mesh Berries() {
    ShapeBuilder b;
    b.Add(MeshGenerator::Cylinder(0.006f, 0.12f, 4), {0.0f, 0.06f, 0.0f}, {0.0f, 0.0f, 8.0f}, Vec3::one,
          TWIG);
    AddLeaf(b, {0.0f, 0.12f, 0.0f}, 40.0f, 0.08f, LEAF);
    AddLeaf(b, {0.0f, 0.11f, 0.0f}, 220.0f, 0.07f, LEAF * 0.9f);
    const Color red{0.78f, 0.08f, 0.14f, 1.0f};
    for (uint32_t i = 0; i < 9; ++i) {
        // Nine berries go round twice in steps of 80 degrees: three up the middle, three at 0.028
        // m and three at 0.04 m. Berry 4 sits at 320 degrees on the inner ring.
        float a = TAU * i / 9.0f * 2.0f, ring = i < 3 ? 0.0f : i < 6 ? 0.028f : 0.04f;
        // i % 3 gives each ring one berry at each of three levels, 0.03, 0.06 and 0.09, before the
        // scatter.
        float y = 0.03f + 0.03f * (i % 3) + 0.02f * FigureKit::Scatter(11, i);
        Color c = red * (0.8f + 0.3f * FigureKit::Scatter(12, i));
        // Keeps the random brightness out of alpha.
        c.a = 1.0f;
        b.Add(FigureKit::Ellipsoid(Vector3(0.024f), 6, 4),
              {ring * std::cos(a), y + 0.01f, ring * std::sin(a)}, Vec3::zero, Vec3::one, c);
    }
    return b.Build("Berries");
}

Mesh Mushroom() {
    ShapeBuilder b;
    const Color stem{0.92f, 0.86f, 0.72f, 1.0f}, cap{0.58f, 0.28f, 0.12f, 1.0f};
    b.Add(MeshGenerator::Cylinder(0.028f, 0.1f, 7), {0.0f, 0.05f, 0.0f}, Vec3::zero, Vec3::one, stem);
    // The swollen foot reaches 0.01 m below the origin, so its rounded underside is sunk in level
    // ground.
    b.Add(FigureKit::Ellipsoid({0.035f, 0.025f, 0.035f}, 7, 4), {0.0f, 0.015f, 0.0f}, Vec3::zero, Vec3::one,
          stem);
    b.Add(FigureKit::Ellipsoid({0.085f, 0.05f, 0.085f}, 10, 5), {0.0f, 0.115f, 0.0f}, Vec3::zero, Vec3::one,
          cap);
    b.Add(MeshGenerator::Cylinder(0.075f, 0.01f, 10), {0.0f, 0.1f, 0.0f}, Vec3::zero, Vec3::one,
          stem * 0.85f);
    return b.Build("Mushroom");
}

Mesh Acorn() {
    ShapeBuilder b;
    // A glossy chestnut brown, darker and redder than the yellow of the flowers in the grass.
    AddAcorn(b, 0.14f, Vec3::zero, {0.64f, 0.36f, 0.12f, 1.0f}, {0.34f, 0.22f, 0.1f, 1.0f});
    return b.Build("Acorn");
}

Mesh Toadstool() {
    ShapeBuilder b;
    const Color white{0.96f, 0.95f, 0.9f, 1.0f}, red{0.86f, 0.1f, 0.07f, 1.0f};
    b.Add(MeshGenerator::Cylinder(0.022f, 0.16f, 7), {0.0f, 0.08f, 0.0f}, Vec3::zero, Vec3::one, white);
    b.Add(FigureKit::Ellipsoid({0.038f, 0.025f, 0.038f}, 7, 4), {0.0f, 0.015f, 0.0f}, Vec3::zero, Vec3::one,
          white);
    b.Add(MeshGenerator::Cone(0.045f, 0.025f, 8), {0.0f, 0.12f, 0.0f}, Vec3::zero, Vec3::one,
          white * 0.92f);  // skirt
    b.Add(FigureKit::Ellipsoid({0.1f, 0.055f, 0.1f}, 10, 5), {0.0f, 0.165f, 0.0f}, Vec3::zero, Vec3::one,
          red);
    // White spots on the upper half of the cap.
    for (uint32_t i = 0; i < 10; ++i) {
        float a = TAU * FigureKit::Scatter(21, i), up = 0.45f + 0.5f * FigureKit::Scatter(22, i);
        // A unit direction whose y is `up`; multiplying it by the cap's radii puts the spot on the
        // cap's surface. With up = 0.6 the sideways part is 0.8, so the spot lies 0.08 m out and
        // 0.033 m above the cap's centre. `up` must not exceed 1, or the square root is not a
        // number. The radii and centre on the next line must match the cap above.
        Vector3 n{std::cos(a) * std::sqrt(1.0f - up * up), up, std::sin(a) * std::sqrt(1.0f - up * up)};
        Vector3 at = Vector3(0.0f, 0.165f, 0.0f) + n * Vector3(0.1f, 0.055f, 0.1f);
        b.Add(FigureKit::Ellipsoid({0.014f, 0.006f, 0.014f}, 5, 3), at, Vec3::zero, Vec3::one, white);
    }
    return b.Build("Toadstool");
}

Mesh Branch() {
    ShapeBuilder b;
    // Cylinders stand along Y; the quarter turn lays this one along X, from -0.3 to 0.3. Its
    // centre is one radius up, so it rests on the ground.
    b.Add(MeshGenerator::Cylinder(0.022f, 0.6f, 6), {0.0f, 0.022f, 0.0f}, {0.0f, 0.0f, 90.0f}, Vec3::one,
          TWIG);
    b.Add(MeshGenerator::Cylinder(0.012f, 0.2f, 5), {0.08f, 0.025f, 0.08f}, {90.0f, -40.0f, 0.0f}, Vec3::one,
          TWIG * 1.1f);
    b.Add(MeshGenerator::Cylinder(0.01f, 0.16f, 5), {-0.14f, 0.024f, -0.06f}, {90.0f, 210.0f, 0.0f},
          Vec3::one, TWIG * 1.1f);
    AddLeaf(b, {0.14f, 0.035f, 0.15f}, 20.0f, 0.13f, LEAF);
    AddLeaf(b, {0.3f, 0.035f, 0.0f}, 100.0f, 0.12f, LEAF * 0.85f);
    AddLeaf(b, {-0.22f, 0.035f, -0.12f}, 200.0f, 0.12f, LEAF * 1.1f);
    return b.Build("Branch");
}

// Thin diamonds radiating from `center`: light that reads as a glow without blending.
void AddStar(ShapeBuilder& b, Vector3 center, float radius, int rays, Color color) {
    for (int i = 0; i < rays; ++i) {
        // Pitch cycles through -35, 0 and 35 degrees while odd rays are turned a further 22 and
        // shortened, which breaks up the regular spacing. With 14 rays, ray 1 is level at about
        // 47.7 degrees.
        float yaw = 360.0f * i / rays + (i % 2 ? 22.0f : 0.0f), pitch = (i % 3 - 1) * 35.0f;
        float length = radius * (i % 2 ? 0.7f : 1.0f);
        Quaternion q = Quat::Euler(pitch, yaw, 0.0f);
        // A ray runs from 0.05 to 1.05 of its length, leaving a small gap at the centre.
        b.Add(FigureKit::Ellipsoid({0.012f, 0.012f, length * 0.5f}, 4, 2),
              center + q * Vector3(0, 0, length * 0.55f), {pitch, yaw, 0.0f}, Vec3::one, color);
    }
}

Mesh GoldenAcorn() {
    ShapeBuilder b;
    AddAcorn(b, 0.24f, Vec3::zero, {1.0f, 0.8f, 0.22f, 1.0f}, {0.85f, 0.58f, 0.1f, 1.0f});
    // Brighter than white: the rays stay bright on the shaded side, as light does.
    AddStar(b, {0.0f, 0.14f, 0.0f}, 0.22f, 14, {1.7f, 1.55f, 0.9f, 1.0f});
    return b.Build("GoldenAcorn");
}

Mesh IceAcorn() {
    ShapeBuilder b;
    AddAcorn(b, 0.18f, Vec3::zero, {0.72f, 0.9f, 1.0f, 1.0f}, {0.5f, 0.72f, 0.95f, 1.0f});
    const Color ice{1.1f, 1.25f, 1.4f, 1.0f};  // glinting a little brighter than white
    for (int i = 0; i < 5; ++i) {
        float yaw = 72.0f * i + 10.0f, tilt = 25.0f + 10.0f * (i % 2);
        // The tilt applies first and the yaw then swings it round, so the crystals lean outward in
        // five directions.
        Quaternion q = Quat::Euler(0.0f, yaw, 0.0f) * Quat::Euler(tilt, 0.0f, 0.0f);
        // The offset is rotated by q too, which slides each crystal along its own axis. The 0.14 m
        // root height lies inside the cap of a 0.18 m acorn and does not follow its size.
        b.Add(MeshGenerator::Cone(0.018f, 0.11f - 0.015f * (i % 3), 4),
              Vector3(0.0f, 0.14f, 0.0f) + q * Vector3(0, 0.04f, 0), Quat::ToEuler(q), Vec3::one, ice);
    }
    return b.Build("IceAcorn");
}

Mesh MakeMesh(ItemModel model) {
    switch (model) {
        case ItemModel::BERRIES:
            return Berries();
        case ItemModel::MUSHROOM:
            return Mushroom();
        case ItemModel::ACORN:
            return Acorn();
        case ItemModel::TOADSTOOL:
            return Toadstool();
        case ItemModel::BRANCH:
            return Branch();
        case ItemModel::GOLDEN_ACORN:
            return GoldenAcorn();
        case ItemModel::ICE_ACORN:
            return IceAcorn();
    }
    // Reached only by a value that matches no case, such as one cast from an integer. Leaving out
    // a default label lets compilers warn about a forgotten model.
    return Acorn();
}

}  // namespace

// Names must stay distinct, since ItemMesh passes nothing else but the builder to tell models
// apart.
const char* ItemModelName(ItemModel model) {
    switch (model) {
        case ItemModel::BERRIES:
            return "Berries";
        case ItemModel::MUSHROOM:
            return "Mushroom";
        case ItemModel::ACORN:
            return "Acorn";
        case ItemModel::TOADSTOOL:
            return "Toadstool";
        case ItemModel::BRANCH:
            return "Branch";
        case ItemModel::GOLDEN_ACORN:
            return "Golden acorn";
        case ItemModel::ICE_ACORN:
            return "Ice acorn";
    }
    return "Item";
}

MeshRef ItemMesh(ItemModel model) {
    return FigureKit::Shared(std::string("Item ") + ItemModelName(model),
                             [model] { return MakeMesh(model); });
}

MaterialRef ItemMaterial(ItemModel model) {
    static std::map<ItemModel, MaterialRef> materials;
    // The lookup inserts an empty entry the first time, which the reference then fills in place;
    // later calls return the same material.
    MaterialRef& m = materials[model];
    if (!m)
        m = FigureKit::NewMaterial(std::string("Item ") + ItemModelName(model), Color(1.0f));
    return m;
}

GameObject* BuildItem(const ItemDefinition& def) {
    std::string name = def.name.empty() ? ItemModelName(def.model) : def.name;
    GameObject* item = FigureKit::AddPart(def.parent, std::move(name), ItemMesh(def.model),
                                          ItemMaterial(def.model), def.position, {0.0f, def.yaw, 0.0f});
    item->transform().SetLocalScale(Vector3(def.scale));
    // The collectibles show up to their 120 m visibility distance; food and branches are
    // specks well before that.
    bool collectible = def.model == ItemModel::GOLDEN_ACORN || def.model == ItemModel::ICE_ACORN;
    // Relies on AddPart having given the object its MeshRenderer.
    item->GetComponent<MeshRenderer>()->maxDrawDistance = collectible ? 130.0f : 70.0f;
    return item;
}

}  // namespace ho
