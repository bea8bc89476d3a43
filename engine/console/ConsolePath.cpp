/*
 * Turns textual paths into objects, components, fields or operations, and converts values between
 * console text and JSON. Resolve finds the component, either through a registered root or by
 * object names, and then passes the rest of the path to ResolveMembers, which walks the reflected
 * fields one step at a time. Failures are reported through the result's error text, though parts
 * found before the failure may still be filled in, so callers have to check ok() first.
 */
#include "engine/console/ConsolePath.h"

#include <fmt/format.h>

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ho {
namespace {

// A static inside the function exists from the first call, so a root can be registered during
// static initialisation elsewhere.
std::unordered_map<std::string, ConsolePath::RootLookup>& Roots() {
    static std::unordered_map<std::string, ConsolePath::RootLookup> roots;
    return roots;
}

// Offers "enabled" ahead of the component's own members, so every component has it in paths. The
// raw pointer is captured, so the result must not be used after the component is gone.
auto ReflectOf(Component* c) {
    return [c](Reflector& r) {
        r.Property<bool>("enabled", [c] { return c->enabled(); }, [c](const bool& v) { c->SetEnabled(v); });
        c->Reflect(r);
    };
}

// Walks `.name`, `[i]` and `.length` steps from a component.
void ResolveMembers(ResolvedPath& out, std::string_view rest, std::string_view fullPath) {
    auto reflect = ReflectOf(out.component);
    // Null while the walk is still at the component itself; from then on it is the field reached
    // so far, in which the next step is looked up.
    std::unique_ptr<FieldRef> at;
    while (!rest.empty()) {
        if (rest.front() == '[') {
            size_t close = rest.find(']');
            // An index needs a field before it, so "Transform[0]" is refused here.
            if (!at || close == std::string_view::npos) {
                out.error = fmt::format("bad index in '{}'", fullPath);
                return;
            }
            std::string digits(rest.substr(1, close - 1));
            char* end = nullptr;
            unsigned long index = std::strtoul(digits.c_str(), &end, 10);
            if (digits.empty() || *end != '\0') {
                out.error = fmt::format("bad index '{}' in '{}'", digits, fullPath);
                return;
            }
            auto element = at->Element(index);
            if (!element) {
                auto length = at->Length();
                // A length means the field is an array and the index was too large; no length
                // means it cannot be indexed at all.
                out.error = length ? fmt::format("index {} is out of range (length {}) in '{}'", index, *length, fullPath)
                                   : fmt::format("'{}' is not an array", fullPath);
                return;
            }
            at = std::move(element);
            rest = rest.substr(close + 1);
            continue;
        }
        if (rest.front() != '.') {
            out.error = fmt::format("expected '.' or '[' in '{}'", fullPath);
            return;
        }
        rest.remove_prefix(1);
        size_t stop = rest.find_first_of(".[");
        std::string_view name = rest.substr(0, stop);
        // For ".items[2]" the name is "items" and "[2]" is left for the next turn of the loop.
        rest = stop == std::string_view::npos ? std::string_view{} : rest.substr(stop);
        std::unique_ptr<FieldRef> next;
        if (!at) {
            next = FindField(reflect, name);
            // Operations are found only directly on a component and as the last name, and a field
            // of the same name wins.
            if (!next && rest.empty()) {
                if (auto m = FindMethod(reflect, name)) {
                    out.method = std::move(m);
                    return;
                }
            }
        } else if (name == "length" && rest.empty() && at->Length()) {
            // The size is copied when the path is resolved, so this field does not follow later
            // growth. A field without a length falls through to an ordinary member called
            // "length".
            size_t length = *at->Length();
            next = std::make_unique<ValueRef<int64_t>>([length] { return static_cast<int64_t>(length); }, nullptr);
        } else {
            next = at->Member(name);
        }
        if (!next) {
            out.error = fmt::format("no field '{}' in '{}'", name, fullPath);
            return;
        }
        at = std::move(next);
    }
    out.field = std::move(at);
}

// The order settles duplicate names: a root of the active scene comes before one in the keep-alive
// scene, and the wider search is the last resort.
GameObject* FindRootObject(World& world, std::string_view name) {
    GameObject* found = world.activeScene().FindRoot(name);
    if (!found) found = world.keepAliveScene().FindRoot(name);
    if (!found) found = world.Find(name);
    return found;
}

}  // namespace

void ConsolePath::RegisterRoot(std::string name, RootLookup lookup) { Roots()[std::move(name)] = std::move(lookup); }

ResolvedPath ConsolePath::Resolve(World& world, std::string_view path) {
    ResolvedPath out;
    if (path.empty()) {
        out.error = "empty path";
        return out;
    }
    size_t slash = path.rfind('/');
    size_t firstDot = path.find('.');
    // Registered roots apply only to paths without a slash. "Managers.playerManager.curHealth"
    // gives the root "Managers", the entry "playerManager" and ".curHealth" for the member walk.
    // An unregistered first word falls through to the object lookup.
    if (slash == std::string_view::npos && firstDot != std::string_view::npos) {
        std::string root(path.substr(0, firstDot));
        if (auto it = Roots().find(root); it != Roots().end()) {
            std::string_view rest = path.substr(firstDot + 1);
            size_t stop = rest.find_first_of(".[");
            std::string_view member = rest.substr(0, stop);
            out.component = it->second(member);
            if (!out.component) {
                out.error = fmt::format("'{}' has no entry '{}'", root, member);
                return out;
            }
            out.object = &out.component->gameObject();
            if (stop != std::string_view::npos) ResolveMembers(out, rest.substr(stop), path);
            return out;
        }
    }

    // Object names first, then Component.member...
    std::string_view objectPart = slash == std::string_view::npos ? path : path.substr(0, slash);
    // The last slash divides objects from the component: "Houses/House_0/HouseScript.items[2]"
    // gives the object part "Houses/House_0" and the tail "HouseScript.items[2]". The object part
    // is then split at its first slash into a root and a child path.
    std::string_view tail = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    size_t split = objectPart.find('/');
    std::string_view rootName = objectPart.substr(0, split);
    GameObject* object = FindRootObject(world, rootName);
    if (object && split != std::string_view::npos) object = object->FindChild(objectPart.substr(split + 1));
    if (!object) {
        out.error = fmt::format("no object '{}'", objectPart);
        return out;
    }
    out.object = object;
    if (tail.empty()) return out;

    size_t stop = tail.find_first_of(".[");
    std::string_view typeName = tail.substr(0, stop);
    // Components are tried before children, so a component hides a child object of the same name.
    out.component = object->GetComponentByTypeName(typeName);
    if (!out.component) {
        // "Parent/Child" with no component: the child object itself.
        if (stop == std::string_view::npos) {
            if (GameObject* child = object->FindChild(typeName)) {
                out.object = child;
                return out;
            }
        }
        out.error = fmt::format("object '{}' has no component or child '{}'", objectPart, typeName);
        return out;
    }
    if (stop != std::string_view::npos) ResolveMembers(out, tail.substr(stop), path);
    return out;
}

std::string ConsolePath::Format(const Json& value, std::string_view typeName) {
    bool isVector = typeName == "Vector2" || typeName == "Vector3" || typeName == "Vector4" || typeName == "Quaternion";
    if (isVector && value.is_array()) {
        std::string out = "(";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        return out + ")";
    }
    return value.dump();
}

// The type name only singles out strings; any other type accepts whatever JSON is valid, so a
// mismatch has to be caught by whoever takes the value. Quoted text that is not valid JSON is kept
// as it stands, quotes included.
std::optional<Json> ConsolePath::Parse(std::string_view text, std::string_view typeName) {
    if (typeName == "string") {
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            Json parsed = Json::parse(text, nullptr, false);
            if (!parsed.is_discarded()) return parsed;
        }
        return Json(std::string(text));
    }
    std::string body(text);
    // "(1, 2, 3)" becomes "[1, 2, 3]", which the JSON parser reads as an array.
    if (body.size() >= 2 && body.front() == '(' && body.back() == ')') body = "[" + body.substr(1, body.size() - 2) + "]";
    // The last argument turns exceptions off, so bad text yields a discarded value to test for.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace ho
