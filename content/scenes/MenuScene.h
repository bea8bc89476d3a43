#pragma once
// The main menu's backdrop.
namespace ho {
class Scene;
void BuildMenuScene(Scene& scene);
}  // namespace ho
