/*
 * Turns save records into JSON and back without per-record code: each record's VisitMembers hands
 * its names and fields to a visitor, and overloads of Value pick the conversion from the field's
 * C++ type, calling themselves for nested records, optionals and arrays. The writer holds no
 * state. The reader fills the record in place and carries a dotted path down the recursion, so
 * that its single stored error can name the member at fault. RecordToJson and RecordFromJson are
 * the entry points, and the latter gives out a record only when no error was stored.
 */
#pragma once
// The save records as JSON, for the save tool and the tests: members in file order, "__type"
// naming the record's class, floats in their shortest round-trip form, NaN and the infinities
// as the strings "NaN", "Infinity" and "-Infinity", enumerations as integers, absent arrays
// and records as null.
//
// Reading is strict, because the JSON comes from a person: an unknown member, a wrong type or
// an integer outside its range is an error naming the member, and so is a missing member (it
// would otherwise be written as zero: a player with a maxHealth of 0). Absent arrays and
// records are written as null, not left out.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/serial/Result.h"
#include "game/save/RecordCodec.h"

namespace ho {

using OrderedJson = nlohmann::ordered_json;

// JSON has no number for NaN or the infinities, and the library would dump them as null, which
// here means an absent value; hence the strings. A finite float goes through its shortest text:
// 0.1f becomes the double 0.1, not 0.10000000149011612.
OrderedJson RecordFloatToJson(float value);
// NaN from JSON becomes the bits .NET's float.NaN has (0xFFC00000), so a dumped file written
// back gives the same bytes.
bool RecordFloatFromJson(const OrderedJson& json, float& value);

namespace record_json {

class JsonWriter {
public:
    template <SaveRecord R>
    static OrderedJson Object(const R& record) {
        OrderedJson out = OrderedJson::object();
        out["__type"] = R::CLASS_NAME;
        // The ordered JSON type keeps insertion order, so the members come out in the order
        // VisitMembers names them, after "__type".
        auto visit = [&](std::string_view name, const auto& field) { out[std::string(name)] = Value(field); };
        R::VisitMembers(record, visit);
        return out;
    }

private:
    static OrderedJson Value(int32_t v) { return v; }
    static OrderedJson Value(int64_t v) { return v; }
    static OrderedJson Value(bool v) { return v; }
    static OrderedJson Value(float v) { return RecordFloatToJson(v); }
    static OrderedJson Value(const std::string& v) { return v; }
    template <SaveEnum E>
    static OrderedJson Value(E v) {
        return static_cast<int32_t>(v);
    }
    template <SaveRecord R>
    static OrderedJson Value(const R& v) {
        return Object(v);
    }
    template <class T>
    static OrderedJson Value(const std::optional<T>& v) {
        return v ? Value(*v) : OrderedJson(nullptr);
    }
    template <class T>
    static OrderedJson Value(const std::vector<T>& v) {
        OrderedJson out = OrderedJson::array();
        for (const auto& item : v) {
            // The cast gives overload resolution a plain T even where the vector's element is a
            // proxy or temporary, as with std::vector<bool>.
            out.push_back(Value(static_cast<const T&>(item)));
        }
        return out;
    }
};

class JsonReader {
public:
    const std::optional<Error>& error() const { return error_; }

    template <SaveRecord R>
    bool Object(const OrderedJson& json, const std::string& path, R& record) {
        if (!json.is_object()) {
            return Fail(path, fmt::format("expected an object of class {}", R::CLASS_NAME));
        }
        // Starts with "__type" so that the search for unknown members below accepts it. The views
        // are read after the visit, so the names VisitMembers passes must outlive it.
        std::vector<std::string_view> known{"__type"};
        const auto type = json.find("__type");
        // A missing "__type" is accepted, since the field being read already fixes the class; one
        // that is present must be a string matching it.
        if (type != json.end() &&
            (!type->is_string() || !ClassNameMatches(type->get<std::string>(), R::CLASS_NAME))) {
            return Fail(path, fmt::format("__type is {}, expected \"{}\"", Shown(*type), R::CLASS_NAME));
        }
        std::vector<std::string_view> missing;
        auto visit = [&](std::string_view name, auto& field) {
            // Recorded even after an error or for a missing member, so the list is the record's
            // full set of names.
            known.push_back(name);
            const auto member = json.find(std::string(name));
            if (member == json.end()) {
                missing.push_back(name);
            } else if (!error_) {
                Value(*member, Join(path, name), field);
            }
        };
        R::VisitMembers(record, visit);
        // Unknown members are reported before missing ones: a misspelt "maxHelth" is named itself,
        // instead of the message saying that maxHealth is lacking.
        for (const auto& [key, value] : json.items()) {
            if (!error_ && std::find(known.begin(), known.end(), key) == known.end()) {
                Fail(Join(path, key), fmt::format("is not a member of {}", R::CLASS_NAME));
            }
        }
        if (!error_ && !missing.empty()) {
            Fail(path, fmt::format("lacks {} {}", missing.size() == 1 ? "the member" : "the members",
                                   fmt::join(missing, ", ")));
        }
        return !error_;
    }

private:
    // Builds paths such as "a.b"; with the index added for array elements, a nested member reads
    // "a[2].b".
    static std::string Join(const std::string& path, std::string_view name) {
        return path.empty() ? std::string(name) : fmt::format("{}.{}", path, name);
    }

    // A value as a message shows it: cut short, since a person's file may hold a huge one.
    static std::string Shown(const OrderedJson& json) {
        constexpr size_t MAX_SHOWN = 40;
        // Invalid UTF-8 is replaced because dump would otherwise throw while the error message is
        // being built.
        std::string text = json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
        if (text.size() > MAX_SHOWN) {
            text.resize(MAX_SHOWN - 3);
            text += "...";
        }
        return text;
    }

    bool Fail(const std::string& path, std::string message) {
        // The first error wins. The result is false either way, so a caller can return Fail(...)
        // directly.
        if (!error_) {
            const std::string where = path.empty() ? "the record" : fmt::format("member '{}'", path);
            error_ = Error{ErrorKind::INVALID_DATA, fmt::format("{}: {}", where, message), std::nullopt};
        }
        return false;
    }

    template <class I>
    void Integer(const OrderedJson& json, const std::string& path, I& out) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // kind has its own range test. For int32_t, 2147483648 fails here, and the next branch
        // refuses unsigned values because 18446744073709551615 would turn into -1 as int64_t. A
        // number with a fraction part, even 1.0, is no integer and fails both.
        if (json.is_number_unsigned() &&
            json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max())) {
            out = static_cast<I>(json.get<uint64_t>());
        } else if (json.is_number_integer() && !json.is_number_unsigned() &&
                   json.get<int64_t>() >= std::numeric_limits<I>::min() &&
                   json.get<int64_t>() <= std::numeric_limits<I>::max()) {
            out = static_cast<I>(json.get<int64_t>());
        } else {
            Fail(path, fmt::format("{} is not an integer from {} to {}", Shown(json),
                                   std::numeric_limits<I>::min(), std::numeric_limits<I>::max()));
        }
    }

    void Value(const OrderedJson& json, const std::string& path, int32_t& out) { Integer(json, path, out); }
    void Value(const OrderedJson& json, const std::string& path, int64_t& out) { Integer(json, path, out); }
    void Value(const OrderedJson& json, const std::string& path, bool& out) {
        if (json.is_boolean()) {
            out = json.get<bool>();
        } else {
            Fail(path, fmt::format("{} is not true or false", Shown(json)));
        }
    }
    void Value(const OrderedJson& json, const std::string& path, float& out) {
        if (!RecordFloatFromJson(json, out)) {
            Fail(path,
                 fmt::format("{} is not a 32-bit float (a number, \"NaN\", \"Infinity\" or \"-Infinity\")",
                             Shown(json)));
        }
    }
    void Value(const OrderedJson& json, const std::string& path, std::string& out) {
        if (json.is_string()) {
            out = json.get<std::string>();
        } else {
            Fail(path, fmt::format("{} is not a string", Shown(json)));
        }
    }
    template <SaveEnum E>
    void Value(const OrderedJson& json, const std::string& path, E& out) {
        int32_t raw = 0;
        Integer(json, path, raw);
        // Only the int32_t range is checked, not whether the value is one of the enumeration's
        // members.
        out = static_cast<E>(raw);
    }
    template <SaveRecord R>
    void Value(const OrderedJson& json, const std::string& path, R& out) {
        Object(json, path, out);
    }
    template <class T>
    void Value(const OrderedJson& json, const std::string& path, std::optional<T>& out) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        // The value is created first and filled in place; after a failed read it may be half
        // filled, which is harmless only because the whole record is then dropped.
        Value(json, path, out.emplace());
    }
    template <class T>
    void Value(const OrderedJson& json, const std::string& path, std::vector<T>& out) {
        if (!json.is_array()) {
            Fail(path, fmt::format("expected an array or null, found {}", json.type_name()));
            return;
        }
        out.clear();
        for (size_t i = 0; i < json.size() && !error_; ++i) {
            // Read into a local because Value needs a real T&, which the elements of
            // std::vector<bool> cannot give.
            T item{};
            Value(json[i], fmt::format("{}[{}]", path, i), item);
            out.push_back(std::move(item));
        }
    }

    // Once set it is not cleared, and further members and array elements are skipped; each
    // document therefore needs a new reader.
    std::optional<Error> error_;
};

}  // namespace record_json

template <SaveRecord R>
OrderedJson RecordToJson(const R& record) {
    return record_json::JsonWriter::Object(record);
}

template <SaveRecord R>
Result<R> RecordFromJson(const OrderedJson& json) {
    record_json::JsonReader reader;
    R record;
    // The empty path makes errors about the outermost object speak of "the record". Object returns
    // false only with an error stored, so the dereference below has a value.
    if (!reader.Object(json, "", record)) {
        return *reader.error();
    }
    return record;
}

}  // namespace ho
