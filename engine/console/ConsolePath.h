#pragma once
// Paths into the running game, as the console and tuning files write them:
//   Managers.playerManager.curHealth          a registered root, then fields
//   "Main Camera/OrbitCamera.treeHitDistance" root object / child ... / Component . field
//   Squirrel/Transform.position.y             NAME/Component: the first active object named NAME
//   Houses/House_0/HouseScript.items[2]       array elements take [i]; .length gives a size
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace ho {

class World;
class Component;
class GameObject;

struct ResolvedPath {
    GameObject* object = nullptr;
    Component* component = nullptr;          // set when the path names one
    std::unique_ptr<FieldRef> field;         // set when the path goes into a field
    std::optional<MethodRef> method;         // set when the last name is an operation
    std::string error;                       // set when nothing could be resolved
    bool ok() const { return error.empty(); }
};

class ConsolePath {
public:
    // A root such as "Managers": `lookup(name)` gives the component reached by NAME.
    using RootLookup = std::function<Component*(std::string_view name)>;
    static void RegisterRoot(std::string name, RootLookup lookup);

    static ResolvedPath Resolve(World& world, std::string_view path);

    // Console text for a value: vectors as (x, y, z), strings quoted, the rest as JSON.
    static std::string Format(const Json& value, std::string_view typeName);
    // Reads a console word as a value of the named type: "(1, 2, 3)" for vectors,
    // true/false, numbers, "quoted" or bare text for strings, JSON for the rest.
    static std::optional<Json> Parse(std::string_view text, std::string_view typeName);
};

}  // namespace ho
