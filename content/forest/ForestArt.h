#pragma once
// The meshes and materials of one season's forest, made once per scene and shared by
// every renderer that shows the same kind of thing, so the renderer can draw them in
// instanced batches. Low-poly and flat-shaded, coloured per vertex; everything is plain
// data, so a headless build makes it without touching a GPU.
#include <array>

#include "content/forest/ForestPlan.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/save/Season.h"

namespace ho {

class ForestArt {
public:
    explicit ForestArt(Season season);

    Season season;

    // Every crown of the forest is drawn with this one material; the camera fades single
    // crowns through their own copies and restores this one.
    MaterialRef crowns;
    MaterialRef bark;                  // oak bark; also logs and branches
    std::array<MaterialRef, 3> barks;  // by TreeKind
    MaterialRef ground;
    MaterialRef plants;
    MaterialRef stone;
    MaterialRef water;
    MaterialRef figures;

    MeshRef trunk;  // unit cylinder: scale by (diameter, height, diameter)
    MeshRef birchTrunk;
    std::array<MeshRef, 3> oakCrowns, spruceCrowns, birchCrowns;  // about one unit across
    std::array<MeshRef, 3> bushes, rocks;
    // Coarser stand-ins of the same shapes for far away, each inside its model's bounds:
    // the renderer picks them by distance (MeshRenderer::lowDetail).
    MeshRef farTrunk, farBirchTrunk, farthestTrunk;
    std::array<MeshRef, 3> farBushes, farRocks;
    MeshRef log;         // unit cylinder along +Y
    MeshRef hole;        // the dark mouth of a hollow
    MeshRef branchStub;  // a branch a spouse sits on, one unit long along +Z

    const MeshRef& Crown(TreeKind kind, int variant) const;
    // The crown's stand-ins: level 0 for far away, 1 (one shape) for farthest away.
    const MeshRef& FarCrown(TreeKind kind, int variant, int level) const;

    // The grass tufts or flowers of `decor` whose position lies in the given square, merged
    // into one mesh in world space.
    Mesh GroundCover(const std::vector<DecorPlan>& decor, DecorKind kind, Vector2 min, Vector2 max) const;
    // The terrain's colour at each of its grid samples, row by row: by season, slope,
    // wetness and paths.
    std::vector<Color> GroundColors(const Terrain& terrain) const;

private:
    TextureRef groundTexture_;
    Color crownMean_{1.0f};
    std::array<Mesh, 3> grassTufts_, flowers_;
    std::array<std::array<std::array<MeshRef, 3>, 2>, 3> farCrowns_;  // by kind, level and variant
};

}  // namespace ho
