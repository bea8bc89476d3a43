#pragma once
// Registers the builders of every scene the game can load.
namespace ho {
class World;
void RegisterContentScenes(World& world);
}  // namespace ho
