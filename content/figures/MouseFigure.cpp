/*
 * Supplies the mouse's meshes, pivots and gait to QuadrupedBuilder, and BuildMouse combines them
 * with the name and colours of the definition. One cached mesh serves every tail link, so the
 * meshes and the layout have to agree on segment count and length, which both take from the
 * constants here. The eye colour stays at the look's dark default.
 */
#include "content/figures/MouseFigure.h"

#include "content/figures/FigureKit.h"
#include "content/figures/QuadrupedBuilder.h"
#include "content/figures/ShapeBuilder.h"
#include "engine/render/MeshGenerator.h"

namespace ho {
namespace {

constexpr float LEG = 0.045f;
// The tailCurl list in Layout is written out by hand and needs this many entries: with 7 here and
// 6 curls there, the builder would make 6 links and log a warning.
constexpr int TAIL_SEGMENTS = 6;
constexpr float TAIL_SEGMENT = 0.035f;

QuadrupedParts Parts() {
    QuadrupedParts p;
    p.torso = FigureKit::Shared("MouseTorso", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.048f, 0.045f, 0.085f}, 8, 6), {0.0f, 0.02f, 0.05f},
                 {-6.0f, 0.0f, 0.0f})
            .Build("MouseTorso");
    });
    p.belly = FigureKit::Shared("MouseBelly", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.036f, 0.03f, 0.07f}, 7, 4), {0.0f, 0.0f, 0.06f})
            .Build("MouseBelly");
    });
    p.head = FigureKit::Shared("MouseHead", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.034f, 0.032f, 0.04f}, 8, 5), {0.0f, 0.008f, 0.02f})
            .Add(MeshGenerator::Cone(0.024f, 0.055f, 7), {0.0f, 0.0f, 0.065f}, {90.0f, 0.0f, 0.0f})
            .Build("MouseHead");
    });
    p.face = FigureKit::Shared("MouseFace", [] {
        ShapeBuilder b;
        for (float x : {-0.022f, 0.022f})
            b.Add(FigureKit::Ellipsoid(Vector3(0.009f), 5, 4), {x, 0.02f, 0.042f});
        b.Add(FigureKit::Ellipsoid(Vector3(0.008f), 5, 4), {0.0f, 0.0f, 0.092f});
        return b.Build("MouseFace");
    });
    p.ear = FigureKit::Shared("MouseEar", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.024f, 0.024f, 0.006f}, 8, 4), {0.0f, 0.02f, 0.0f})
            .Build("MouseEar");
    });
    // The shoulder pivot is 0.005 below the hips and this leg is shorter: the paw's centre ends at
    // 0.045 - 0.005 - 0.03 = 0.01 above the ground.
    p.frontLeg = FigureKit::Shared("MouseFrontLeg", [] {
        return ShapeBuilder()
            .Add(MeshGenerator::Capsule(0.008f, LEG - 0.01f, 5), {0.0f, -(LEG - 0.01f) * 0.5f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.009f, 0.005f, 0.013f}, 5, 3), {0.0f, -LEG + 0.015f, 0.006f})
            .Build("MouseFrontLeg");
    });
    // The first ellipsoid is the thigh around the hip pivot. The paw's centre at -0.04 less its
    // radius 0.005 gives -0.045, exactly the ground for a body standing at LEG.
    p.hindLeg = FigureKit::Shared("MouseHindLeg", [] {
        return ShapeBuilder()
            .Add(FigureKit::Ellipsoid({0.016f, 0.024f, 0.022f}, 6, 4), {0.0f, -0.008f, 0.0f})
            .Add(MeshGenerator::Capsule(0.008f, LEG, 5), {0.0f, -LEG * 0.5f, 0.0f})
            .Add(FigureKit::Ellipsoid({0.01f, 0.005f, 0.02f}, 5, 3), {0.0f, -LEG + 0.005f, 0.012f})
            .Build("MouseHindLeg");
    });
    // Turned to lie along Z, the cylinder reaches back to about -0.037, while the builder puts the
    // next pivot at -0.03, so neighbouring links overlap and bends show no gap.
    MeshRef tail = FigureKit::Shared("MouseTail", [] {
        return ShapeBuilder()
            .Add(MeshGenerator::Cylinder(0.005f, TAIL_SEGMENT * 1.1f, 4), {0.0f, 0.0f, -TAIL_SEGMENT * 0.5f},
                 {90.0f, 0.0f, 0.0f})
            .Build("MouseTail");
    });
    p.tail.assign(TAIL_SEGMENTS, tail);
    return p;
}

QuadrupedLayout Layout() {
    QuadrupedLayout l;
    l.legLength = LEG;
    l.hipZ = -0.05f;
    l.halfWidth = 0.045f;
    l.head = {0.0f, 0.04f, 0.125f};
    l.ear = {0.022f, 0.026f, 0.008f};
    l.earRoll = 25.0f;
    l.frontLeg = {0.025f, -0.005f, 0.1f};
    l.hindLeg = {0.03f, 0.0f, 0.0f};
    l.tailBase = {0.0f, 0.01f, -0.03f};
    l.tailLength.assign(TAIL_SEGMENTS, TAIL_SEGMENT);
    // Turns add up along the chain: the first link drops the tail by 30 degrees and the other five
    // give back 34, so the tip points 4 degrees above level.
    l.tailCurl = {-30.0f, 8.0f, 8.0f, 6.0f, 6.0f, 6.0f};
    l.gait = {.walkStride = 30.0f,
              .runStride = 45.0f,
              .walkCadence = 4.0f,
              .runCadence = 6.0f,
              .bounce = 0.25f,
              .tailSway = 18.0f};
    return l;
}

}  // namespace

GameObject* BuildMouse(const AnimalDefinition& def) {
    QuadrupedLook look =
        QuadrupedLook::Of(def, "Mouse", {0.52f, 0.45f, 0.4f, 1.0f}, {0.86f, 0.8f, 0.74f, 1.0f});
    look.drawDistance = 70.0f;
    return QuadrupedBuilder(look, Layout(), Parts()).Finish();
}

}  // namespace ho
