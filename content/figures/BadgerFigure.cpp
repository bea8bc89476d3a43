/*
 * Describes the badger as data for QuadrupedBuilder: meshes from one function, pivots and gait
 * from another, joined in BuildBadger with a look made from the caller's definition. Meshes are
 * cached under their keys, so the shape code runs once, while materials and objects are new for
 * each figure. Mesh coordinates are relative to the pivots in the layout, so moving a pivot moves
 * its whole part.
 */
#include "content/figures/BadgerFigure.h"

#include "content/figures/FigureKit.h"
#include "content/figures/QuadrupedBuilder.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

// Sets both the leg meshes' length and the body's height, so the two change together.
constexpr float LEG = 0.17f;
const Color BLACK{0.08f, 0.08f, 0.08f, 1.0f};
const Color WHITE{0.95f, 0.95f, 0.93f, 1.0f};

Mesh Leg(float length, float radius) {
    return ShapeBuilder()
        .Add(MeshGenerator::Capsule(radius, length, 6), {0.0f, -length * 0.5f + 0.02f, 0.0f})
        .Add(FigureKit::Ellipsoid({radius * 1.1f, radius * 0.5f, radius * 1.5f}, 6, 3),
             {0.0f, -length + 0.03f, 0.02f})
        .Build("BadgerLeg");
}

// Muzzle stays null, so the builder adds no such part; the cone in the head mesh forms the snout.
QuadrupedParts Parts() {
    QuadrupedParts p;
    p.torso = FigureKit::Shared("BadgerTorso", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.2f, 0.16f, 0.38f}, 10, 6), {0.0f, 0.07f, 0.24f}, {-4.0f, 0.0f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.17f, 0.14f, 0.14f}, 8, 5), {0.0f, 0.06f, 0.0f})
            .Build("BadgerTorso");
    });
    p.belly = FigureKit::Shared("BadgerBelly", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.17f, 0.1f, 0.33f}, 9, 5), {0.0f, -0.01f, 0.25f})
            .Build("BadgerBelly");
    });
    p.head = FigureKit::Shared("BadgerHead", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.11f, 0.095f, 0.12f}, 9, 6), {0.0f, 0.0f, 0.04f})
            .Add(MeshGenerator::Cone(0.075f, 0.17f, 8), {0.0f, -0.025f, 0.17f}, {90.0f, 0.0f, 0.0f})
            .Build("BadgerHead");
    });
    // The striped face in vertex colours on a white material: a white blaze between two
    // black bands that run through the eyes to the ears.
    p.face = FigureKit::Shared("BadgerFace", [] {
        ShapeBuilder b;
        b.Add(FigureKit::Ellipsoid({0.04f, 0.098f, 0.16f}, 8, 5), {0.0f, 0.004f, 0.07f}, {-6.0f, 0.0f, 0.0f},
              Vec3::one, WHITE);
        // One pass per side: the yaw takes the sign of x so that the bands mirror each other, and
        // the eye sits at 0.82 of x, about 0.051 from the middle.
        for (float x : {-0.062f, 0.062f}) {
            b.Add(FigureKit::Ellipsoid({0.05f, 0.06f, 0.14f}, 7, 4), {x, 0.01f, 0.07f},
                  {-8.0f, x > 0 ? 14.0f : -14.0f, 0.0f}, Vec3::one, BLACK);
            b.Add(FigureKit::Ellipsoid(Vector3(0.014f), 5, 4), {x * 0.82f, 0.035f, 0.15f}, Vec3::zero,
                  Vec3::one, {0.02f, 0.02f, 0.02f, 1.0f});
        }
        b.Add(FigureKit::Ellipsoid({0.03f, 0.024f, 0.022f}, 6, 4), {0.0f, -0.02f, 0.255f}, Vec3::zero,
              Vec3::one, BLACK);
        return b.Build("BadgerFace");
    });
    p.ear = FigureKit::Shared("BadgerEar", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.03f, 0.028f, 0.012f}, 6, 4), {0.0f, 0.02f, 0.0f}, Vec3::zero,
                 Vec3::one, WHITE)
            .Build("BadgerEar");
    });
    p.frontLeg = FigureKit::Shared("BadgerFrontLeg", [] { return Leg(LEG - 0.01f, 0.045f); });
    p.hindLeg = FigureKit::Shared("BadgerHindLeg", [] { return Leg(LEG, 0.05f); });
    p.tail = {FigureKit::Shared("BadgerTail", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.045f, 0.035f, 0.07f}, 6, 4), {0.0f, 0.0f, -0.05f})
            .Build("BadgerTail");
    })};
    return p;
}

QuadrupedLayout Layout() {
    QuadrupedLayout l;
    l.legLength = LEG;
    // Puts the root between the leg pairs: hips at -0.25, shoulders at -0.25 + 0.48 = 0.23 along
    // the root's Z.
    l.hipZ = -0.25f;
    l.halfWidth = 0.2f;
    l.head = {0.0f, 0.08f, 0.6f};
    l.ear = {0.08f, 0.075f, -0.01f};
    l.earRoll = 25.0f;
    l.frontLeg = {0.12f, 0.0f, 0.48f};
    l.hindLeg = {0.12f, 0.0f, 0.02f};
    l.tailBase = {0.0f, 0.1f, -0.1f};
    l.tailLength = {0.1f};
    l.tailCurl = {12.0f};
    l.gait = {.walkStride = 24.0f,
              .runStride = 38.0f,
              .walkCadence = 1.9f,
              .runCadence = 3.2f,
              .bounce = 0.08f,
              .tailSway = 8.0f};
    return l;
}

}  // namespace

GameObject* BuildBadger(const AnimalDefinition& def) {
    QuadrupedLook look =
        QuadrupedLook::Of(def, "Badger", {0.56f, 0.55f, 0.54f, 1.0f}, {0.16f, 0.15f, 0.15f, 1.0f});
    // The face is drawn with the eye material, so the default near-black eye colour would darken
    // the stripes.
    look.eyeColor = Color(1.0f);
    look.drawDistance = 150.0f;  // the face carries its stripes in its vertex colours
    return QuadrupedBuilder(look, Layout(), Parts()).Finish();
}

}  // namespace ho
