#pragma once
// Gives every animal of a scene its kind's tuning. The animals are the objects below the
// animals container that carry an AIScript; the catalogue is a JSON object keyed by object
// name whose values set AIScript fields:
//   { "Wolf": { "maxHealth": 200, "attackDamage": 12 }, "Mouse": { "maxHealth": 20 } }
// What an animal is on its own (its kind, whether it is aggressive, its way points) the
// scene sets on each one; the catalogue holds what all animals of a kind share.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace ho {

class GameObject;

class AnimalCatalog {
public:
    // Returns one message per kind whose values could not all be applied (the kind's
    // animals keep the values before the bad one).
    static std::vector<std::string> Apply(GameObject& container, const Json& kinds);
    // Reads the catalogue from a file; a file that is missing or not JSON gives one message
    // and leaves the animals as they are.
    static std::vector<std::string> ApplyFile(GameObject& container, const std::string& path);
};

}  // namespace ho
