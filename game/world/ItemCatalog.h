#pragma once
// Gives every item of a scene its component and its kind's tuning. Items are the objects
// below the items container whose names are kinds of the catalogue, a JSON object keyed by
// object name whose values set ItemScript fields:
//   { "Berry": { "itemId": 0, "quality": 10, "points": 10 }, "Branch": { "itemId": 11 } }
// An item whose parent is not the container itself lies under a snow heap (`isBurried`).
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace ho {

class GameObject;

class ItemCatalog {
public:
    // Returns one message per value that could not be applied; the rest still apply.
    static std::vector<std::string> Attach(GameObject& container, const Json& kinds);
    // Reads the catalogue from a file; a file that is missing or not JSON gives one message
    // and leaves the items without components.
    static std::vector<std::string> AttachFile(GameObject& container, const std::string& path);
};

}  // namespace ho
