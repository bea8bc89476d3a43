#pragma once
// JSON pictures of the running game: every reflected field of every object, in
// hierarchy order (for --dump-state and the console's dump).
#include "engine/core/Reflect.h"

namespace ho {

class World;
class GameObject;
class Component;

class StateDump {
public:
    static Json World(ho::World& world);
    static Json Object(const GameObject& object);
    static Json Component(ho::Component& component);
};

}  // namespace ho
