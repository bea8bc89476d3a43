#pragma once
// The winter forest: the summer's layout under snow.
namespace ho {
class Scene;
void BuildWinterScene(Scene& scene);
}  // namespace ho
