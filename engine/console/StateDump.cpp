/*
 * Builds nested JSON by walking the live world: the scene roots lead to objects, objects recurse
 * into their children, and components list their fields through their own Reflect. Inactive
 * objects and disabled components are included, with their flags.
 */
#include "engine/console/StateDump.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ho {

Json StateDump::Component(ho::Component& component) {
    Json out = Json::object();
    out["type"] = component.TypeName();
    out["enabled"] = component.enabled();
    // Reflected fields are merged into the same flat object after the two entries above, so a
    // field named "type" or "enabled" would replace that entry.
    Json fields = RecordToJson([&](Reflector& r) { component.Reflect(r); });
    for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = it.value();
    return out;
}

Json StateDump::Object(const GameObject& object) {
    Json out = Json::object();
    out["name"] = object.name;
    out["tag"] = object.tag;
    out["layer"] = object.layer;
    // This is the object's own flag: an object under an inactive parent can still show true here.
    out["active"] = object.activeSelf();
    Json components = Json::array();
    for (size_t i = 0; i < object.componentCount(); ++i) components.push_back(Component(*object.component(i)));
    out["components"] = std::move(components);
    Json children = Json::array();
    for (size_t i = 0; i < object.childCount(); ++i) children.push_back(Object(*object.child(i)));
    out["children"] = std::move(children);
    return out;
}

Json StateDump::World(ho::World& world) {
    Json out = Json::object();
    out["scene"] = world.activeScene().name();
    out["frame"] = world.clock().frameCount;
    out["time"] = world.clock().time;
    auto roots = [](const Scene& scene) {
        Json list = Json::array();
        for (size_t i = 0; i < scene.rootCount(); ++i) list.push_back(Object(*scene.root(i)));
        return list;
    };
    out["objects"] = roots(world.activeScene());
    out["keptAlive"] = roots(world.keepAliveScene());
    return out;
}

}  // namespace ho
