#pragma once
// Building blocks shared by the figures and the props: low-poly shapes, meshes shared by
// every figure of a kind, materials and parts (child objects with a MeshRenderer).
//
// Conventions of every model: metres, +Z forward, +Y up, the origin on the ground under
// the model, flat shading, colours in materials (vertex colours only for small details),
// and nothing random that is not drawn from a fixed seed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ho {

class GameObject;

class FigureKit {
public:
    // The mesh stored under `key`, made by `make` on its first use. Figures of one kind
    // share their meshes, so the renderer draws them in instanced calls: never edit one.
    // Main thread only, like all scene building.
    static MeshRef Shared(const std::string& key, const std::function<Mesh()>& make);

    // Sphere squashed to `radii`, low-poly (`segments` around, `rings` pole to pole).
    static Mesh Ellipsoid(Vector3 radii, int segments = 8, int rings = 6);

    // A fixed pseudo-random value in [0, 1) for `index` within `seed`: scatter that is the
    // same on every run and every platform (unlike std's distributions).
    static float Scatter(uint32_t seed, uint32_t index);

    static MaterialRef NewMaterial(std::string name, Color color, TextureRef texture = nullptr);

    // A child of `parent` drawn with `mesh` and `material`, at a local position and Euler angles.
    static GameObject* AddPart(GameObject* parent, std::string name, MeshRef mesh, MaterialRef material,
                               Vector3 position, Vector3 euler = Vec3::zero);
    // Every renderer at and below `root` is skipped beyond `metres` from the camera (times
    // the level-of-detail bias): small figures and items vanish where they would be specks.
    static void SetDrawDistance(GameObject* root, float metres);

    // An empty child: a pivot that parts hang from, or a named attachment point.
    static GameObject* AddJoint(GameObject* parent, std::string name, Vector3 position,
                                Vector3 euler = Vec3::zero);
};

}  // namespace ho
