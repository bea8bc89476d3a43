/*
 * Makes the meshes, materials and child objects that figures are assembled from. Shared keeps its
 * meshes for the whole run, while NewMaterial returns a separate material per call, so figures can
 * share geometry yet be coloured one by one. AddPart builds on AddJoint and then gives the object
 * a renderer.
 */
#include "content/figures/FigureKit.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshGenerator.h"
#include "engine/render/MeshRenderer.h"

namespace ho {

MeshRef FigureKit::Shared(const std::string& key, const std::function<Mesh()>& make) {
    static std::map<std::string, MeshRef, std::less<>> meshes;
    auto it = meshes.find(key);
    // A hit returns without running make, so two shapes given the same key would both show
    // whichever was made first.
    if (it != meshes.end())
        return it->second;
    auto mesh = std::make_shared<Mesh>(make());
    if (mesh->name.empty())
        mesh->name = key;
    meshes.emplace(key, mesh);
    return mesh;
}

Mesh FigureKit::Ellipsoid(Vector3 radii, int segments, int rings) {
    Mesh sphere = MeshGenerator::Sphere(1.0f, segments, rings);
    for (Vector3& v : sphere.vertices)
        v *= radii;
    // Flattened after the scaling, because facets taken from the round sphere would not fit the
    // squashed shape.
    sphere.MakeFlat();
    return sphere;
}

float FigureKit::Scatter(uint32_t seed, uint32_t index) {
    // A 32-bit integer hash (lowbias32): well mixed, and cheap enough to call per vertex.
    uint32_t x = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u);
    x ^= x >> 16;
    x *= 0x21F0AAADu;
    x ^= x >> 15;
    x *= 0x735A2D97u;
    x ^= x >> 15;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest result is
    // 16777215 / 16777216, still below 1.
    return static_cast<float>(x >> 8) / 16777216.0f;
}

MaterialRef FigureKit::NewMaterial(std::string name, Color color, TextureRef texture) {
    auto material = std::make_shared<Material>(std::move(name));
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

GameObject* FigureKit::AddPart(GameObject* parent, std::string name, MeshRef mesh, MaterialRef material,
                               Vector3 position, Vector3 euler) {
    GameObject* part = AddJoint(parent, std::move(name), position, euler);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->SetSharedMaterial(std::move(material));
    return part;
}

void FigureKit::SetDrawDistance(GameObject* root, float metres) {
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
        r->maxDrawDistance = metres;
}

GameObject* FigureKit::AddJoint(GameObject* parent, std::string name, Vector3 position, Vector3 euler) {
    GameObject* joint = GameObject::Create(std::move(name), parent);
    joint->transform().SetLocalPosition(position);
    joint->transform().SetLocalEulerAngles(euler);
    return joint;
}

}  // namespace ho
