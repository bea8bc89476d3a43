#pragma once
// The main menu's backdrop: a summer glade round an old oak, seen by a slowly circling camera.
namespace ho {
class Scene;
void BuildMenuScene(Scene& scene);
}  // namespace ho
