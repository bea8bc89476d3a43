#pragma once
// The start scene: the managers object, and the boot object that moves on to the menu.
namespace ho {
class Scene;
void BuildPreloadScene(Scene& scene);
}  // namespace ho
