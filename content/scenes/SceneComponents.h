#pragma once
// Gives the objects of a built play scene their game components, found by their names.
// Scene builders lay out the world; this is where the game's rules get attached to it,
// so the layout and the rules can grow separately.
namespace ho {
class Scene;
void AttachSceneComponents(Scene& scene);
}  // namespace ho
