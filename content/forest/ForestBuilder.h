#pragma once
// Turns a forest plan into scene objects: the terrain, the trees, the rocks and logs, the
// plants, the water and the named places with their landmarks. Objects the game finds by
// name (the hollows, the items, the animals, the squirrel) are made by the scene builders
// on top of this.
#include <vector>

#include "content/forest/ForestArt.h"
#include "content/forest/ForestPlan.h"
#include "content/forest/TerrainChunk.h"

namespace ho {

class GameObject;

class ForestBuilder {
public:
    ForestBuilder(const ForestPlan& plan, const ForestArt& art) : plan_(plan), art_(art) {}

    // Builds everything in the current World's active scene.
    void Build() const;

    // A child with a renderer of `mesh` and `material`, placed in the parent's space.
    static GameObject* AddVisual(GameObject* parent, const char* name, const MeshRef& mesh,
                                 const MaterialRef& material, Vector3 position = Vec3::zero,
                                 Vector3 euler = Vec3::zero, Vector3 scale = Vec3::one);

private:
    void BuildTerrain() const;
    // The invisible barrier round the play area, "PlayArea" (the game gives it its bounds).
    void BuildBarrier() const;
    // A grid sample of a terrain square (counted from its corner) under a water surface,
    // deeper than the surface's waves reach, or on its shore, and the highest a coarse
    // mesh of the ground may lie there.
    struct WetSample {
        int i, j;
        float ceiling;
    };
    std::vector<WetSample> WetSamples(const TerrainChunkDefinition& square) const;
    // Makes full the cells of a coarse mesh of the square that would show ground above the
    // water at one of them.
    void KeepWaterCovered(TerrainChunkDefinition& mesh, const std::vector<WetSample>& wet) const;
    void BuildTrees() const;
    void BuildTree(GameObject* parent, const TreePlan& tree) const;
    void BuildHollowTrunk(GameObject* tree, const TreePlan& plan) const;
    void BuildDecor() const;
    void BuildGroundCover() const;
    void BuildWater() const;
    void BuildPlaces() const;
    void BuildLandmarks() const;

    const ForestPlan& plan_;
    const ForestArt& art_;
};

}  // namespace ho
