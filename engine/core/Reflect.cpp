/*
 * Answers questions about a record by running its Reflect callback against a small visitor that
 * keeps what is needed. RecordToJson reads fields as they are declared, RecordFromJson collects
 * them first and then walks the JSON, and the two finders pick out one name. The field and method
 * references handed back still point into the reflected object, so it must outlive them.
 */
#include "engine/core/Reflect.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace ho {

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinity; show it as null
    if (value == 0.0f) return 0.0;               // no "-0.0" in dumps
    // Widening 0.1f straight to double would print 0.10000000149011612; going through the shortest
    // text "0.1" gives the double 0.1.
    return std::stod(fmt::format("{}", value));
}

// A null pointer fails both casts and comes out as "object".
std::string ObjectLabel(const Object* object) {
    if (auto* o = dynamic_cast<const GameObject*>(object)) return o->name;
    if (auto* c = dynamic_cast<const Component*>(object)) return c->name() + "/" + c->TypeName();
    return "object";
}

std::string JsonTypeError(const Json& value, std::string_view expected) {
    return fmt::format("expected {}, found {}", expected, value.dump());
}

std::string VectorShape(size_t n) { return fmt::format("a vector of {} numbers", n); }

std::string ElementError(size_t index, const std::string& error) { return fmt::format("[{}]: {}", index, error); }

std::string ArrayOfSize(size_t n) { return fmt::format("an array of {}", n); }

namespace {

class JsonWriter final : public Reflector {
public:
    // Starts as an object so that a record with no fields dumps as {} and not null.
    Json out = Json::object();

protected:
    void OnField(std::string_view name, std::unique_ptr<FieldRef> ref) override { out[std::string(name)] = ref->Get(); }
};

class FieldCollector final : public Reflector {
public:
    std::vector<std::pair<std::string, std::unique_ptr<FieldRef>>> fields;

protected:
    void OnField(std::string_view name, std::unique_ptr<FieldRef> ref) override {
        fields.emplace_back(std::string(name), std::move(ref));
    }
};

class FieldFinder final : public Reflector {
public:
    explicit FieldFinder(std::string_view name) : name_(name) {}
    std::unique_ptr<FieldRef> found;

protected:
    // The first match wins, and refusing other names here spares building a reference for them.
    bool Wants(std::string_view name) override { return !found && name == name_; }
    void OnField(std::string_view, std::unique_ptr<FieldRef> ref) override { found = std::move(ref); }

private:
    std::string_view name_;
};

class MethodFinder final : public Reflector {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    std::optional<MethodRef> found;

protected:
    // A field of the same name also passes this test, but OnField drops it, so the search goes on
    // to the method.
    bool Wants(std::string_view name) override { return !found && name == name_; }
    bool WantsMethods() override { return true; }
    void OnField(std::string_view, std::unique_ptr<FieldRef>) override {}
    void OnMethod(std::string_view, MethodRef m) override { found = std::move(m); }

private:
    std::string_view name_;
};

}  // namespace

Json RecordToJson(const std::function<void(Reflector&)>& reflect) {
    JsonWriter writer;
    reflect(writer);
    return std::move(writer.out);
}

// Members are applied in JSON order up to the first error, and those already set stay set;
// ValueRef::Set hides this by working on a copy.
std::string RecordFromJson(const Json& json, const std::function<void(Reflector&)>& reflect) {
    if (!json.is_object()) return JsonTypeError(json, "an object");
    FieldCollector collector;
    reflect(collector);
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto field = std::find_if(collector.fields.begin(), collector.fields.end(),
                                  [&](const auto& f) { return f.first == it.key(); });
        if (field == collector.fields.end()) return "no field named " + it.key();
        // Prefixes build a path as errors return through nested records, such as "stats: hp:
        // expected an integer, found true".
        if (std::string e = field->second->Set(it.value()); !e.empty()) return it.key() + ": " + e;
    }
    return {};
}

std::unique_ptr<FieldRef> FindField(const std::function<void(Reflector&)>& reflect, std::string_view name) {
    FieldFinder finder(name);
    reflect(finder);
    return std::move(finder.found);
}

std::optional<MethodRef> FindMethod(const std::function<void(Reflector&)>& reflect, std::string_view name) {
    MethodFinder finder(name);
    reflect(finder);
    return std::move(finder.found);
}

}  // namespace ho
