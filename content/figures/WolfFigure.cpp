/*
 * Models the wolf as a set of rigid low-poly meshes and hands them to the shared four-legged
 * builder. One function makes the meshes, each modelled around its own joint, and another gives
 * the joint positions, so the two hold matching numbers and have to change together. The entry
 * point takes the colours from the caller's definition, adds the wolf's own settings, and returns
 * what the builder finishes.
 */
#include "content/figures/WolfFigure.h"

#include <array>

#include "content/figures/FigureKit.h"
#include "content/figures/QuadrupedBuilder.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

// The front leg's sizes follow from this length, but in the hind leg only the paw does: the thigh
// and hock offsets are fixed numbers that fit 0.5, so a new length means refitting them.
constexpr float LEG = 0.5f;
constexpr std::array<float, 3> TAIL_LENGTH{0.16f, 0.16f, 0.15f};
constexpr std::array<float, 3> TAIL_RADIUS{0.045f, 0.065f, 0.055f};

QuadrupedParts Parts() {
    QuadrupedParts p;
    p.torso = FigureKit::Shared("WolfTorso", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.15f, 0.17f, 0.4f}, 10, 6), {0.0f, 0.04f, 0.3f}, {-5.0f, 0.0f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.16f, 0.21f, 0.17f}, 9, 6), {0.0f, 0.03f, 0.58f})  // the deep chest
            .Add(FigureKit::Ellipsoid({0.13f, 0.15f, 0.13f}, 8, 5), {0.0f, 0.04f, 0.02f})
            .Build("WolfTorso");
    });
    // Reaches just past the torso so that it shows: the chest patch ends at z 0.64 + 0.14 = 0.78,
    // the deep chest at 0.58 + 0.17 = 0.75.
    p.belly = FigureKit::Shared("WolfBelly", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.11f, 0.12f, 0.14f}, 8, 5), {0.0f, -0.03f, 0.64f})
            .Add(FigureKit::Ellipsoid({0.1f, 0.07f, 0.3f}, 8, 4), {0.0f, -0.08f, 0.32f})
            .Build("WolfBelly");
    });
    p.head = FigureKit::Shared("WolfHead", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.11f, 0.1f, 0.12f}, 9, 6), {0.0f, 0.05f, 0.06f})
            .Add(FigureKit::Ellipsoid({0.06f, 0.055f, 0.13f}, 8, 5), {0.0f, 0.02f, 0.2f})
            .Add(FigureKit::Ellipsoid({0.09f, 0.06f, 0.07f}, 7, 4), {0.0f, -0.0f, 0.02f})  // cheek ruff
            .Build("WolfHead");
    });
    p.face = FigureKit::Shared("WolfFace", [] {
        ShapeBuilder b;
        for (float x : {-0.055f, 0.055f})
            b.Add(FigureKit::Ellipsoid({0.017f, 0.013f, 0.012f}, 6, 4), {x, 0.085f, 0.14f});
        // The nose sits on the snout's tip, at 0.2 + 0.13 = 0.33, so its front half stands out.
        b.Add(FigureKit::Ellipsoid({0.026f, 0.02f, 0.02f}, 6, 4), {0.0f, 0.04f, 0.33f});
        return b.Build("WolfFace");
    });
    p.muzzle = FigureKit::Shared("WolfMuzzle", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.05f, 0.032f, 0.11f}, 7, 4), {0.0f, -0.015f, 0.2f})
            .Build("WolfMuzzle");
    });
    p.ear = FigureKit::Shared("WolfEar", [] {
        // Raised by half its height, so the cone's base lies at the joint and the ear turns about
        // its root.
        return ShapeBuilder()
            .Add(MeshGenerator::Cone(0.045f, 0.12f, 5), {0.0f, 0.06f, 0.0f}, Vec3::zero, {1.0f, 1.0f, 0.45f})
            .Build("WolfEar");
    });
    p.frontLeg = FigureKit::Shared("WolfFrontLeg", [] {
        // The shoulder joint lies 0.02 below the hip joint, so this leg is that much shorter: both
        // paw centres end up at -0.48.
        float length = LEG - 0.02f;
        return ShapeBuilder()
            .Add(MeshGenerator::Capsule(0.045f, length * 0.6f, 6), {0.0f, -length * 0.28f, 0.0f})
            .Add(MeshGenerator::Capsule(0.032f, length * 0.55f, 6), {0.0f, -length * 0.7f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.04f, 0.022f, 0.055f}, 6, 3), {0.0f, -length + 0.02f, 0.025f})
            .Build("WolfFrontLeg");
    });
    p.hindLeg = FigureKit::Shared("WolfHindLeg", [] {
        // The thigh forward, the hock back: the dog-leg silhouette.
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.065f, 0.15f, 0.1f}, 7, 5), {0.0f, -0.08f, 0.03f},
                 {-15.0f, 0.0f, 0.0f})
            .Add(MeshGenerator::Capsule(0.033f, 0.26f, 6), {0.0f, -0.27f, -0.03f}, {25.0f, 0.0f, 0.0f})
            .Add(MeshGenerator::Capsule(0.03f, 0.18f, 6), {0.0f, -0.42f, -0.06f}, {-8.0f, 0.0f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.04f, 0.022f, 0.06f}, 6, 3), {0.0f, -LEG + 0.02f, -0.03f})
            .Build("WolfHindLeg");
    });
    // Each segment overshoots its joints by a quarter of its length (0.04 for 0.16), so neighbours
    // overlap and a bent tail shows no gap.
    for (size_t i = 0; i < TAIL_LENGTH.size(); ++i)
        p.tail.push_back(FigureKit::Shared("WolfTail" + std::to_string(i), [i] {
            float r = TAIL_RADIUS[i], length = TAIL_LENGTH[i];
            return ShapeBuilder()
                .Add(FigureKit::Ellipsoid({r, r, length * 0.75f}, 7, 4), {0.0f, 0.0f, -length * 0.5f})
                .Build("WolfTail" + std::to_string(i));
        }));
    return p;
}

QuadrupedLayout Layout() {
    QuadrupedLayout l;
    l.legLength = LEG;
    l.hipZ = -0.35f;
    l.halfWidth = 0.16f;
    l.head = {0.0f, 0.15f, 0.74f};
    l.ear = {0.055f, 0.12f, 0.02f};
    l.earRoll = 10.0f;
    l.frontLeg = {0.085f, -0.02f, 0.62f};
    l.hindLeg = {0.09f, 0.0f, 0.02f};
    l.tailBase = {0.0f, 0.1f, -0.08f};
    // The same lengths the segments were modelled with, which keeps the joints at their ends.
    l.tailLength.assign(TAIL_LENGTH.begin(), TAIL_LENGTH.end());
    l.tailCurl = {-40.0f, 8.0f, 8.0f};
    l.gait = {.walkStride = 24.0f,
              .runStride = 42.0f,
              .walkCadence = 1.6f,
              .runCadence = 2.6f,
              .bounce = 0.1f,
              .tailSway = 9.0f};
    return l;
}

}  // namespace

GameObject* BuildWolf(const AnimalDefinition& def) {
    QuadrupedLook look =
        QuadrupedLook::Of(def, "Wolf", {0.46f, 0.46f, 0.48f, 1.0f}, {0.8f, 0.78f, 0.74f, 1.0f});
    // Set after the look is made, so these values replace whatever it held.
    look.eyeColor = {0.2f, 0.14f, 0.04f, 1.0f};
    look.drawDistance = 160.0f;
    return QuadrupedBuilder(look, Layout(), Parts()).Finish();
}

}  // namespace ho
