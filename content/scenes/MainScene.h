#pragma once
// The summer forest.
namespace ho {
class Scene;
void BuildMainScene(Scene& scene);
}  // namespace ho
