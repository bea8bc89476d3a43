/*
 * Converts C++ values to JSON and back by choosing a branch on the type at compile time, and gives
 * access to single fields, parts of fields and methods by name. An object's Reflect passes its
 * members to a Reflector, which wraps each wanted one in a ValueRef and hands it to OnField. Get
 * and Set on that reference run through ToJson and FromJson, while Member and Element return
 * further references for the parts. Errors travel as strings, with empty meaning success.
 * References and bound methods hold plain pointers into the object, so they must not be used after
 * it is gone.
 */
#pragma once
// Reflection: a component declares its public fields and operations once, in
// `Reflect(Reflector&)`, and the console, the tuning files and the state dump all read
// that one declaration.
//
//   void Reflect(Reflector& r) override {
//       r.Field("curHealth", curHealth);
//       r.Method("ExpGain", this, &PlayerManager::ExpGain);
//   }
//
// Values travel as JSON. Supported field types: bool, integers, floats, enumerations
// (as integers), std::string, Vector2/3/4, Quaternion, std::vector, std::array,
// std::map with integer or string keys, records (any struct with a Reflect method),
// and handles or pointers to objects (read-only, shown by name).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace ho {

using Json = nlohmann::ordered_json;
class Reflector;
class GameObject;
class Component;

// A reflected value somewhere: read it, write it, or go into its parts.
class FieldRef {
public:
    virtual ~FieldRef() = default;
    virtual Json Get() const = 0;
    // Empty on success, else what was wrong with `value`.
    virtual std::string Set(const Json& value) = 0;
    // Member and Element return null when the value has no such part or cannot be entered; Length
    // is empty for a value that has no size.
    virtual std::unique_ptr<FieldRef> Member(std::string_view name) = 0;
    virtual std::unique_ptr<FieldRef> Element(size_t index) = 0;
    virtual std::optional<size_t> Length() const = 0;
    virtual std::string TypeName() const = 0;
};

// A method with its C++ signature erased: the caller supplies JSON arguments in order and gets
// JSON back.
struct MethodRef {
    std::vector<std::string> parameterTypes;
    bool returnsValue = false;
    // Empty on success, else what was wrong; `result` holds the return value if any.
    std::function<std::string(const std::vector<Json>& args, Json& result)> invoke;
};

// ---- value conversions ----------------------------------------------------------------

template <class T>
concept ReflectedRecord = requires(T& t, Reflector& r) { t.Reflect(r); } && !std::is_base_of_v<Object, T>;

// These traits let the conversions below tell containers, handles and vectors apart at compile
// time. Each is false by default and true only for the specialised form.
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
// Matches glm vectors of float only. Quaternion is a separate glm type, so the code below tests
// for it by name.
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t N, glm::qualifier Q>
struct IsGlmVec<glm::vec<N, float, Q>> : std::true_type {};

// Shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
Json FloatToJson(float value);
std::string ObjectLabel(const Object* object);
std::string JsonTypeError(const Json& value, std::string_view expected);
std::string VectorShape(size_t n);
// "[i]: error" for an element of an array. Out of line: g++ 12 warns falsely (-Wrestrict)
// about string concatenation inlined into these templates.
std::string ElementError(size_t index, const std::string& error);
std::string ArrayOfSize(size_t n);

template <class T>
Json ToJson(const T& value);
template <class T>
std::string FromJson(const Json& json, T& out);
template <class T>
std::string TypeNameOf();

// Writes every field of a record into a JSON object.
Json RecordToJson(const std::function<void(Reflector&)>& reflect);
// Sets each member named in `json` (others keep their values).
std::string RecordFromJson(const Json& json, const std::function<void(Reflector&)>& reflect);
// The field called `name`, or null.
std::unique_ptr<FieldRef> FindField(const std::function<void(Reflector&)>& reflect, std::string_view name);

// The first matching branch wins, so float must stand before the general arithmetic case to get
// its short decimal form. An unsupported type fails to compile instead of failing at run time.
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsGlmVec<T>::value) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < T::length(); ++i) out.push_back(FloatToJson(value[i]));
        return out;
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        // Written as x, y, z, w; FromJson reads the same order back.
        return Json::array({FloatToJson(value.x), FloatToJson(value.y), FloatToJson(value.z), FloatToJson(value.w)});
    } else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
        Json out = Json::array();
        for (const auto& e : value) out.push_back(ToJson(e));
        return out;
    } else if constexpr (IsStdMap<T>::value) {
        Json out = Json::object();
        // JSON object keys must be strings, so an integer key 7 is written as "7" and parsed back
        // in FromJson.
        for (const auto& [k, v] : value) {
            if constexpr (std::is_same_v<std::decay_t<decltype(k)>, std::string>)
                out[k] = ToJson(v);
            else
                out[std::to_string(k)] = ToJson(v);
        }
        return out;
    } else if constexpr (IsHandle<T>::value) {
        // A handle whose target has been destroyed tests false and so shows as null, the same as
        // an empty one.
        return value ? Json(ObjectLabel(value.get())) : Json(nullptr);
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return value ? Json(ObjectLabel(value)) : Json(nullptr);
    } else if constexpr (ReflectedRecord<T>) {
        // Reflect is called on a non-const object because it binds references to the members; the
        // cast allows that for a value that is only being read here.
        return RecordToJson([&](Reflector& r) { const_cast<T&>(value).Reflect(r); });
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be reflected");
    }
}

// Returns an empty string on success. Vectors, arrays and maps are filled in a temporary and
// assigned at the end, so a bad element late in the input leaves the old contents of `out` in
// place.
template <class T>
std::string FromJson(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return JsonTypeError(json, "true or false");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Int = std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        // True for signed and unsigned JSON integers but not for 3.0, which is a float in JSON and
        // is refused.
        if (json.is_number_integer()) {
            if (json.is_number_unsigned()) {
                auto v = json.get<uint64_t>();
                // The check comes before the cast, which would otherwise wrap: for a uint8_t, 300
                // exceeds 255 and is refused instead of becoming 44.
                if (v > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return "integer out of range";
                out = static_cast<T>(v);
            } else {
                auto v = json.get<int64_t>();
                // For an unsigned target the minimum is 0, so -1 fails the first test. The upper
                // test asks for v > 0 first, because a negative value cast to uint64_t would look
                // huge and be refused even for a signed type.
                if (v < static_cast<int64_t>(std::numeric_limits<Int>::min()) ||
                    (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<Int>::max())))
                    return "integer out of range";
                out = static_cast<T>(v);
            }
        } else {
            return JsonTypeError(json, "an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        // Integers count as numbers too, so 3 is accepted for a float field.
        if (!json.is_number()) return JsonTypeError(json, "a number");
        // Converting a double beyond a float's range is undefined, not infinity.
        if (std::abs(json.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
            return "number out of range";
        out = static_cast<T>(json.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return JsonTypeError(json, "a string");
        out = json.get<std::string>();
    } else if constexpr (IsGlmVec<T>::value || std::is_same_v<T, Quaternion>) {
        constexpr size_t n = std::is_same_v<T, Quaternion> ? 4 : T::length();
        // Length and element types are checked before any component is read, so a malformed array
        // changes nothing.
        if (!json.is_array() || json.size() != n || !std::all_of(json.begin(), json.end(), [](const Json& e) {
                return e.is_number();
            }))
            return JsonTypeError(json, VectorShape(n));
        // The glm constructor takes w first, whereas the JSON has it last, hence index 3 before 0,
        // 1 and 2.
        if constexpr (std::is_same_v<T, Quaternion>)
            out = Quaternion(json[3].get<float>(), json[0].get<float>(), json[1].get<float>(), json[2].get<float>());
        else
            for (size_t i = 0; i < n; ++i) out[static_cast<glm::length_t>(i)] = json[i].get<float>();
    } else if constexpr (IsStdVector<T>::value) {
        if (!json.is_array()) return JsonTypeError(json, "an array");
        T values(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            // Through a plain element: a vector<bool>'s elements are proxies, not bools.
            typename T::value_type element{};
            if (std::string e = FromJson(json[i], element); !e.empty()) return ElementError(i, e);
            values[i] = std::move(element);
        }
        out = std::move(values);
    } else if constexpr (IsStdArray<T>::value) {
        if (!json.is_array() || json.size() != out.size())
            return JsonTypeError(json, ArrayOfSize(out.size()));
        // Starts from the current elements, so a record inside the array keeps the members its
        // JSON leaves out. The vector branch above starts each element from a fresh value instead.
        T values = out;
        for (size_t i = 0; i < json.size(); ++i)
            if (std::string e = FromJson(json[i], values[i]); !e.empty()) return ElementError(i, e);
        out = values;
    } else if constexpr (IsStdMap<T>::value) {
        if (!json.is_object()) return JsonTypeError(json, "an object");
        T values;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::key_type key{};
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                key = it.key();
            } else {
                // Parses without exceptions: the key "12" becomes the integer 12, while text that
                // is not JSON gives a discarded value, which FromJson then refuses as not an
                // integer.
                Json keyJson = Json::parse(it.key(), nullptr, false);
                if (std::string e = FromJson(keyJson, key); !e.empty()) return "key " + it.key() + ": " + e;
            }
            // The index operator creates the entry and the value is converted straight into it; on
            // an error the whole temporary map is thrown away.
            if (std::string e = FromJson(it.value(), values[key]); !e.empty()) return it.key() + ": " + e;
        }
        out = std::move(values);
    } else if constexpr (IsHandle<T>::value || std::is_pointer_v<T>) {
        // Only the console-style label of an object is ever written out, and a label does not
        // identify an object to point at.
        return "references to objects cannot be set";
    } else if constexpr (ReflectedRecord<T>) {
        return RecordFromJson(json, [&](Reflector& r) { out.Reflect(r); });
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be reflected");
    }
    return {};
}

// Exact types are tested before the broad ones: bool and int64_t are integral as well and would
// otherwise report as int. Containers recurse, so a vector of vectors of float is "float[][]".
template <class T>
std::string TypeNameOf() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    else if constexpr (std::is_same_v<T, float>) return "float";
    else if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, int64_t>) return "long";
    else if constexpr (std::is_integral_v<T>) return "int";
    else if constexpr (std::is_enum_v<T>) return "enum";
    else if constexpr (std::is_same_v<T, std::string>) return "string";
    else if constexpr (std::is_same_v<T, Vector2>) return "Vector2";
    else if constexpr (std::is_same_v<T, Vector3>) return "Vector3";
    else if constexpr (std::is_same_v<T, Vector4>) return "Vector4";
    else if constexpr (std::is_same_v<T, Quaternion>) return "Quaternion";
    else if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) return TypeNameOf<typename T::value_type>() + "[]";
    else if constexpr (IsStdMap<T>::value) return "map";
    else if constexpr (IsHandle<T>::value || std::is_pointer_v<T>) return "reference";
    else return "record";
}

// A FieldRef over any reflectable T, reached through a getter and a setter; when the
// value lives in memory, also a pointer, so records and arrays can be entered in place.
template <class T>
class ValueRef final : public FieldRef {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using Pointer = std::function<T*()>;

    // A null setter makes the value read-only. A null pointer means the value has no address, so
    // records, maps and array elements in it cannot be entered.
    ValueRef(Getter get, Setter set, Pointer pointer = nullptr)
        : get_(std::move(get)), set_(std::move(set)), pointer_(std::move(pointer)) {}
    // Captures the address, not the value. The reference is valid only while the value stays where
    // it is; growing a vector, for one, can move its elements away.
    static std::unique_ptr<FieldRef> Of(T& value) {
        T* p = &value;
        return std::make_unique<ValueRef>([p] { return *p; }, [p](const T& v) { *p = v; }, [p] { return p; });
    }

    Json Get() const override {
        // Reads in place when there is an address, which spares the copy that the getter makes.
        if (pointer_) return ToJson(*pointer_());
        return ToJson(get_());
    }
    std::string Set(const Json& json) override {
        if (!set_) return "is read-only";
        // Converts into a copy of the current value and stores it only on success. Bad input
        // therefore never reaches the setter, and a record keeps the members that the JSON does
        // not name.
        T value = get_();
        if (std::string e = FromJson(json, value); !e.empty()) return e;
        set_(value);
        return {};
    }
    std::optional<size_t> Length() const override {
        // A string has a length but no elements to enter: Element returns null for it.
        if constexpr (IsStdVector<T>::value || IsStdArray<T>::value || IsStdMap<T>::value ||
                      std::is_same_v<T, std::string>)
            return pointer_ ? pointer_()->size() : get_().size();
        else
            return std::nullopt;
    }
    std::string TypeName() const override { return TypeNameOf<T>(); }

    std::unique_ptr<FieldRef> Member(std::string_view name) override {
        if constexpr (IsGlmVec<T>::value || std::is_same_v<T, Quaternion>) {
            static constexpr std::string_view axes = "xyzw";
            constexpr size_t n = std::is_same_v<T, Quaternion> ? 4 : T::length();
            // The name must be a single letter, and its position is the index: "y" gives 1. On a
            // Vector2, "z" gives 2, which is not below n, so the result is null.
            size_t axis = name.size() == 1 ? axes.find(name[0]) : std::string_view::npos;
            if (axis == std::string_view::npos || axis >= n) return nullptr;
            auto get = get_;
            auto set = set_;
            auto i = static_cast<glm::length_t>(axis);
            // Goes through the getter and setter of the whole vector, not an address, so one axis
            // of a computed property can be reached too. A read-only vector gives read-only axes.
            return std::make_unique<ValueRef<float>>([get, i] { return get()[i]; },
                                                     set ? typename ValueRef<float>::Setter([get, set, i](const float& v) {
                                                         // Reads the whole value, changes one component and
                                                         // stores it all: setting y to 5 on (1, 2, 3) stores
                                                         // (1, 5, 3). The value is read afresh each time, so
                                                         // changes made to the other axes since the lookup
                                                         // survive.
                                                         T whole = get();
                                                         whole[i] = v;
                                                         set(whole);
                                                     })
                                                         : nullptr);
        } else if constexpr (ReflectedRecord<T>) {
            // FindField returns references to the record's own members. Taken from a getter's
            // temporary copy, they would dangle.
            if (!pointer_) return nullptr;
            T* p = pointer_();
            return FindField([p](Reflector& r) { p->Reflect(r); }, name);
        } else if constexpr (IsStdMap<T>::value) {
            if (!pointer_) return nullptr;
            typename T::key_type key{};
            if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                key = std::string(name);
            } else {
                Json keyJson = Json::parse(name, nullptr, false);
                if (!FromJson(keyJson, key).empty()) return nullptr;
            }
            T* p = pointer_();
            // Looking up with the index operator alone would insert an empty entry for a missing
            // key.
            if (!p->contains(key)) return nullptr;
            return ValueRef<typename T::mapped_type>::Of((*p)[key]);
        } else {
            (void)name;
            return nullptr;
        }
    }

    std::unique_ptr<FieldRef> Element(size_t index) override {
        if constexpr (IsStdVector<T>::value || IsStdArray<T>::value) {
            if (!pointer_) return nullptr;
            T* p = pointer_();
            // The index is checked here, once. The container must not shrink while the returned
            // reference is in use.
            if (index >= p->size()) return nullptr;
            // The elements of a vector<bool> are packed bits without an address, so this reference
            // keeps the vector and the index and goes through the proxy on each access.
            if constexpr (std::is_same_v<T, std::vector<bool>>) {
                return std::make_unique<ValueRef<bool>>([p, index] { return bool((*p)[index]); },
                                                        [p, index](const bool& v) { (*p)[index] = v; });
            } else {
                return ValueRef<typename T::value_type>::Of((*p)[index]);
            }
        } else {
            (void)index;
            return nullptr;
        }
    }

private:
    Getter get_;
    Setter set_;
    Pointer pointer_;
};

// ---- the declaration side ---------------------------------------------------------------

class Reflector {
public:
    virtual ~Reflector() = default;

    template <class T>
    void Field(std::string_view name, T& value) {
        // The name is tested before the reference is built, so a search for one field allocates
        // nothing for the others.
        if (Wants(name)) OnField(name, ValueRef<T>::Of(value));
    }
    // A value computed by `get` and stored by `set` (a null setter makes it read-only).
    template <class T>
    void Property(std::string_view name, std::function<T()> get, std::function<void(const T&)> set = nullptr) {
        // No pointer is passed, so a property can be read or set as a whole and a vector's axes
        // reached, but a record or container behind it cannot be entered.
        if (Wants(name)) OnField(name, std::make_unique<ValueRef<T>>(std::move(get), std::move(set)));
    }
    // Accepts non-const member functions only, since a pointer to a const one has a different
    // type. `self` is kept as a plain pointer and must outlive the MethodRef.
    template <class C, class R, class... A>
    void Method(std::string_view name, C* self, R (C::*fn)(A...)) {
        if (!WantsMethods() || !Wants(name)) return;
        MethodRef m;
        // Types are decayed first, so a const std::string& parameter is listed as "string".
        m.parameterTypes = {TypeNameOf<std::decay_t<A>>()...};
        m.returnsValue = !std::is_void_v<R>;
        m.invoke = [self, fn](const std::vector<Json>& args, Json& result) -> std::string {
            // Invoke indexes `args` without a check of its own, so the count has to match before
            // it runs.
            if (args.size() != sizeof...(A))
                return "takes " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(args.size());
            return Invoke<C, R, A...>(self, fn, args, result, std::index_sequence_for<A...>{});
        };
        OnMethod(name, std::move(m));
    }

protected:
    // By default each name is wanted and methods are not. A subclass that collects methods must
    // override both WantsMethods and OnMethod.
    virtual bool Wants(std::string_view) { return true; }
    virtual bool WantsMethods() { return false; }
    virtual void OnField(std::string_view name, std::unique_ptr<FieldRef> ref) = 0;
    virtual void OnMethod(std::string_view, MethodRef) {}

private:
    template <class C, class R, class... A, size_t... I>
    static std::string Invoke(C* self, R (C::*fn)(A...), const std::vector<Json>& args, Json& result,
                              std::index_sequence<I...>) {
        // Holds the converted arguments by value, so that reference parameters have something to
        // bind to during the call.
        std::tuple<std::decay_t<A>...> values;
        // The fold below runs left to right and converts nothing more after the first error, which
        // it labels counting from 1: a bad second argument gives "argument 2: ...".
        std::string error;
        ((error.empty() ? (error = FromJson(args[I], std::get<I>(values)),
                           error.empty() ? void() : void(error = "argument " + std::to_string(I + 1) + ": " + error))
                        : void()),
         ...);
        // Leaves before the call, so the method runs either with all its arguments converted or
        // not at all.
        if (!error.empty()) return error;
        if constexpr (std::is_void_v<R>) {
            (self->*fn)(std::get<I>(values)...);
        } else {
            result = ToJson((self->*fn)(std::get<I>(values)...));
        }
        return {};
    }
};

// Finds one operation of a component by name.
std::optional<MethodRef> FindMethod(const std::function<void(Reflector&)>& reflect, std::string_view name);

}  // namespace ho
