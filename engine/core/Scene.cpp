/*
 * Defines Scene's members where GameObject is a complete type, which destroying the owned roots
 * requires.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace ho {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_)
        if (r->name == name) return r.get();
    return nullptr;
}

}  // namespace ho
