#pragma once
// Turns the save records into NrbfGraphs and back. Each record struct names its class in the
// file (CLASS_NAME), says whether it is a structure (VALUE_TYPE: written inline) and lists its
// members once, in file order, through VisitMembers; the builder and the decoder below walk
// that list, so adding a member is one line in the struct.
//
// Decoding maps members by name: a member the file lacks keeps the record's default, a member
// the record lacks is ignored, and a member of the wrong type is an error. A value the record
// cannot hold the way the file gives it (a string where an Int32 belongs, a null hollow) is an
// error with the offset of the value. Values themselves are taken as they are: any non-zero
// Boolean byte is true (as in .NET), and an enumeration keeps an integer outside its members.
// Every item decoded is charged against a budget of a small multiple of the input size, so a
// file that references one long string many times cannot make the decoder allocate without
// bound.
#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/serial/Result.h"

namespace ho {

template <class R>
concept SaveRecord = requires {
    { R::CLASS_NAME } -> std::convertible_to<std::string_view>;
    { R::VALUE_TYPE } -> std::convertible_to<bool>;
};

// An enumeration written as a structure with one Int32 member "value__"; its header declares
// `std::string_view NrbfClassName(E)`.
template <class E>
concept SaveEnum = std::is_enum_v<E> && requires(E e) {
    { NrbfClassName(e) } -> std::convertible_to<std::string_view>;
};

// True when the class name in a file names the class we expect: the same "Outer+Inner" name,
// or only "Inner", either possibly behind a namespace ("Game.Outer+Inner").
bool ClassNameMatches(std::string_view actual, std::string_view expected);

namespace record_codec {

template <class T>
struct IsOptionalVector : std::false_type {};
template <class T>
struct IsOptionalVector<std::optional<std::vector<T>>> : std::true_type {
    using Item = T;
};

// Names the member a decoding error is about; formatted only when there is an error.
struct MemberPath {
    std::string_view member;  // empty for the root object
    std::string_view owner;
};

}  // namespace record_codec
}  // namespace ho

template <>
struct fmt::formatter<ho::record_codec::MemberPath> : fmt::formatter<std::string_view> {
    auto format(const ho::record_codec::MemberPath& path, format_context& ctx) const {
        if (path.member.empty()) {
            return fmt::format_to(ctx.out(), "the root object");
        }
        return fmt::format_to(ctx.out(), "member '{}' of {}", path.member, path.owner);
    }
};

namespace ho {
namespace record_codec {

class GraphBuilder {
public:
    explicit GraphBuilder(NrbfGraph& graph) : graph_(graph) {}

    template <SaveRecord R>
    uint32_t AddObject(const R& record) {
        const uint32_t node = NewNode(NrbfNodeKind::OBJECT, R::VALUE_TYPE);
        bool describe = false;
        const uint32_t classIndex = ClassIndex(R::CLASS_NAME, describe);
        graph_.nodes[node].classIndex = classIndex;
        std::vector<NrbfValue> values;
        auto visit = [&](std::string_view name, const auto& field) {
            NrbfTypeInfo type;
            values.push_back(Member(field, type));
            if (describe) {
                graph_.classes[classIndex].members.push_back({std::string(name), std::move(type)});
            }
        };
        R::VisitMembers(record, visit);
        graph_.nodes[node].values = std::move(values);
        return node;
    }

private:
    uint32_t NewNode(NrbfNodeKind kind, bool valueType) {
        const auto index = static_cast<uint32_t>(graph_.nodes.size());
        NrbfNode& node = graph_.nodes.emplace_back();
        node.kind = kind;
        node.valueType = valueType;
        return index;
    }

    uint32_t ClassIndex(std::string_view name, bool& isNew);
    uint32_t StringNode(const std::string& text);

    static NrbfTypeInfo Primitive(PrimitiveType type) { return {BinaryType::PRIMITIVE, type, {}, 0}; }
    static NrbfTypeInfo Class(std::string name) {
        return {BinaryType::CLASS, PrimitiveType::NONE, std::move(name), 0};
    }

    NrbfValue Member(int32_t v, NrbfTypeInfo& type) {
        type = Primitive(PrimitiveType::INT32);
        return NrbfValue::Primitive(PrimitiveType::INT32, static_cast<uint32_t>(v));
    }
    NrbfValue Member(int64_t v, NrbfTypeInfo& type) {
        type = Primitive(PrimitiveType::INT64);
        return NrbfValue::Primitive(PrimitiveType::INT64, static_cast<uint64_t>(v));
    }
    NrbfValue Member(float v, NrbfTypeInfo& type) {
        type = Primitive(PrimitiveType::SINGLE);
        return NrbfValue::Primitive(PrimitiveType::SINGLE, std::bit_cast<uint32_t>(v));
    }
    NrbfValue Member(bool v, NrbfTypeInfo& type) {
        type = Primitive(PrimitiveType::BOOLEAN);
        return NrbfValue::Primitive(PrimitiveType::BOOLEAN, v ? 1 : 0);
    }

    template <SaveEnum E>
    NrbfValue Member(E v, NrbfTypeInfo& type) {
        const std::string_view className = NrbfClassName(v);
        type = Class(std::string(className));
        const uint32_t node = NewNode(NrbfNodeKind::OBJECT, true);
        bool describe = false;
        const uint32_t classIndex = ClassIndex(className, describe);
        if (describe) {
            graph_.classes[classIndex].members.push_back({"value__", Primitive(PrimitiveType::INT32)});
        }
        graph_.nodes[node].classIndex = classIndex;
        graph_.nodes[node].values.push_back(
            NrbfValue::Primitive(PrimitiveType::INT32, static_cast<uint32_t>(static_cast<int32_t>(v))));
        return NrbfValue::Node(node);
    }

    NrbfValue Member(const std::optional<std::vector<bool>>& v, NrbfTypeInfo& type) {
        type = {BinaryType::PRIMITIVE_ARRAY, PrimitiveType::BOOLEAN, {}, 0};
        if (!v) {
            return NrbfValue::Null();
        }
        const uint32_t node = NewNode(NrbfNodeKind::PRIMITIVE_ARRAY, false);
        NrbfNode& array = graph_.nodes[node];
        array.elementType = type;
        array.length = static_cast<uint32_t>(v->size());
        array.bytes.reserve(v->size());
        for (const bool b : *v) {
            array.bytes.push_back(b ? 1 : 0);
        }
        return NrbfValue::Node(node);
    }

    NrbfValue Member(const std::optional<std::vector<std::optional<std::string>>>& v, NrbfTypeInfo& type) {
        type = {BinaryType::STRING_ARRAY, PrimitiveType::NONE, {}, 0};
        if (!v) {
            return NrbfValue::Null();
        }
        std::vector<NrbfValue> items;
        items.reserve(v->size());
        for (const auto& text : *v) {
            items.push_back(text ? NrbfValue::Node(StringNode(*text)) : NrbfValue::Null());
        }
        const uint32_t node = NewNode(NrbfNodeKind::STRING_ARRAY, false);
        graph_.nodes[node].length = static_cast<uint32_t>(v->size());
        graph_.nodes[node].values = std::move(items);
        return NrbfValue::Node(node);
    }

    template <SaveRecord R>
    NrbfValue Member(const std::optional<std::vector<R>>& v, NrbfTypeInfo& type) {
        type = Class(std::string(R::CLASS_NAME) + "[]");
        if (!v) {
            return NrbfValue::Null();
        }
        std::vector<NrbfValue> items;
        items.reserve(v->size());
        for (const R& item : *v) {
            items.push_back(NrbfValue::Node(AddObject(item)));
        }
        const uint32_t node = NewNode(NrbfNodeKind::BINARY_ARRAY, false);
        graph_.nodes[node].elementType = Class(std::string(R::CLASS_NAME));
        graph_.nodes[node].length = static_cast<uint32_t>(v->size());
        graph_.nodes[node].values = std::move(items);
        return NrbfValue::Node(node);
    }

    template <SaveRecord R>
    NrbfValue Member(const std::optional<R>& v, NrbfTypeInfo& type) {
        type = Class(std::string(R::CLASS_NAME));
        return v ? NrbfValue::Node(AddObject(*v)) : NrbfValue::Null();
    }

    NrbfGraph& graph_;
    // Equal strings become one object, as interned C# strings are, so a repeated skin name is
    // written once and then referenced.
    std::unordered_map<std::string_view, uint32_t> strings_;
};

// Counts what decoding materialises against a limit proportional to the input.
class DecodeBudget {
public:
    explicit DecodeBudget(size_t inputBytes) : left_(inputBytes * 16 + 65536) {}
    bool Take(size_t bytes) {
        if (bytes > left_) {
            return false;
        }
        left_ -= bytes;
        return true;
    }

private:
    size_t left_;
};

class RecordDecoder {
public:
    RecordDecoder(const NrbfGraph& graph, DecodeBudget& budget) : graph_(graph), budget_(budget) {}

    const std::optional<Error>& error() const { return error_; }

    template <SaveRecord R>
    bool DecodeObject(const NrbfValue& at, uint32_t nodeIndex, const MemberPath& what, R& record) {
        const NrbfNode& node = graph_.nodes[nodeIndex];
        if (node.kind != NrbfNodeKind::OBJECT ||
            !ClassNameMatches(graph_.ClassOf(node).name, R::CLASS_NAME)) {
            return Fail(at, fmt::format("{} holds {}, expected an object of class {}", what, Describe(node),
                                        R::CLASS_NAME));
        }
        if (!budget_.Take(sizeof(R))) {
            return Fail(at, "the file expands to more data than its size allows");
        }
        const NrbfClass& cls = graph_.ClassOf(node);
        size_t hint = 0;
        auto visit = [&](std::string_view name, auto& field) {
            if (error_) {
                return;
            }
            const NrbfValue* value = FindMember(node, cls, name, hint);
            if (value != nullptr) {
                Take(*value, MemberPath{name, R::CLASS_NAME}, field);
            }
        };
        R::VisitMembers(record, visit);
        return !error_;
    }

private:
    bool Fail(const NrbfValue& at, std::string message) {
        if (!error_) {
            error_ = InvalidData(at.offset, std::move(message));
        }
        return false;
    }

    // Members usually come in the record's own order, so the member after the last match is
    // tried first.
    static const NrbfValue* FindMember(const NrbfNode& node, const NrbfClass& cls, std::string_view name,
                                       size_t& hint) {
        const size_t count = cls.members.size();
        for (size_t step = 0; step < count; ++step) {
            const size_t i = (hint + step) % count;
            if (cls.members[i].name == name) {
                hint = i + 1;
                return &node.values[i];
            }
        }
        return nullptr;
    }

    std::string Describe(const NrbfValue& value) const;
    std::string Describe(const NrbfNode& node) const;

    bool TakePrimitive(const NrbfValue& v, const MemberPath& what, PrimitiveType type, uint64_t& bits) {
        if (v.kind != NrbfValueKind::PRIMITIVE || v.primitive != type) {
            return Fail(v,
                        fmt::format("{} holds {}, expected {}", what, Describe(v), PrimitiveTypeName(type)));
        }
        bits = v.bits;
        return true;
    }

    void Take(const NrbfValue& v, const MemberPath& what, int32_t& field) {
        uint64_t bits = 0;
        if (TakePrimitive(v, what, PrimitiveType::INT32, bits)) {
            field = static_cast<int32_t>(static_cast<uint32_t>(bits));
        }
    }
    void Take(const NrbfValue& v, const MemberPath& what, int64_t& field) {
        uint64_t bits = 0;
        if (TakePrimitive(v, what, PrimitiveType::INT64, bits)) {
            field = static_cast<int64_t>(bits);
        }
    }
    void Take(const NrbfValue& v, const MemberPath& what, float& field) {
        uint64_t bits = 0;
        if (TakePrimitive(v, what, PrimitiveType::SINGLE, bits)) {
            field = std::bit_cast<float>(static_cast<uint32_t>(bits));
        }
    }
    void Take(const NrbfValue& v, const MemberPath& what, bool& field) {
        uint64_t bits = 0;
        if (TakePrimitive(v, what, PrimitiveType::BOOLEAN, bits)) {
            field = bits != 0;
        }
    }

    // Either the enumeration's own structure or, from a peer that declares the member as an
    // int, a plain Int32.
    template <SaveEnum E>
    void Take(const NrbfValue& v, const MemberPath& what, E& field) {
        const NrbfValue* value = &v;
        if (v.kind == NrbfValueKind::NODE) {
            const NrbfNode& node = graph_.nodes[v.index];
            if (node.kind != NrbfNodeKind::OBJECT ||
                !ClassNameMatches(graph_.ClassOf(node).name, NrbfClassName(field))) {
                Fail(v, fmt::format("{} holds {}, expected {}", what, Describe(node), NrbfClassName(field)));
                return;
            }
            size_t hint = 0;
            value = FindMember(node, graph_.ClassOf(node), "value__", hint);
            if (value == nullptr) {
                Fail(v, fmt::format("{} has no member value__", what));
                return;
            }
        }
        uint64_t bits = 0;
        if (TakePrimitive(*value, what, PrimitiveType::INT32, bits)) {
            field = static_cast<E>(static_cast<int32_t>(static_cast<uint32_t>(bits)));
        }
    }

    // The array node a nullable array member refers to, or nullptr for null (or an error).
    const NrbfNode* TakeArray(const NrbfValue& v, const MemberPath& what, bool& isNull) {
        isNull = v.kind == NrbfValueKind::NULL_VALUE;
        if (isNull) {
            return nullptr;
        }
        if (v.kind != NrbfValueKind::NODE) {
            Fail(v, fmt::format("{} holds {}, expected an array", what, Describe(v)));
            return nullptr;
        }
        return &graph_.nodes[v.index];
    }

    void Take(const NrbfValue& v, const MemberPath& what, std::optional<std::vector<bool>>& field) {
        bool isNull = false;
        const NrbfNode* array = TakeArray(v, what, isNull);
        if (isNull) {
            field.reset();
            return;
        }
        if (array == nullptr) {
            return;
        }
        if (array->kind != NrbfNodeKind::PRIMITIVE_ARRAY ||
            array->elementType.primitive != PrimitiveType::BOOLEAN) {
            Fail(v, fmt::format("{} holds {}, expected an array of Boolean", what, Describe(*array)));
            return;
        }
        if (!budget_.Take(array->length)) {
            Fail(v, "the file expands to more data than its size allows");
            return;
        }
        auto& out = field.emplace();
        out.reserve(array->length);
        for (const uint8_t b : array->bytes) {
            out.push_back(b != 0);
        }
    }

    void Take(const NrbfValue& v, const MemberPath& what,
              std::optional<std::vector<std::optional<std::string>>>& field);

    template <SaveRecord R>
    void Take(const NrbfValue& v, const MemberPath& what, std::optional<std::vector<R>>& field) {
        bool isNull = false;
        const NrbfNode* array = TakeArray(v, what, isNull);
        if (isNull) {
            field.reset();
            return;
        }
        if (array == nullptr || !CheckItemArray(v, *array, what)) {
            return;
        }
        std::vector<R> out;
        for (const NrbfValue& item : array->values) {
            if (item.kind != NrbfValueKind::NODE) {
                Fail(item, fmt::format("{} holds {} among its items, expected {}", what, Describe(item),
                                       R::CLASS_NAME));
                return;
            }
            if (!DecodeObject(item, item.index, what, out.emplace_back())) {
                return;
            }
        }
        field = std::move(out);
    }

    template <SaveRecord R>
    void Take(const NrbfValue& v, const MemberPath& what, std::optional<R>& field) {
        if (v.kind == NrbfValueKind::NULL_VALUE) {
            field.reset();
            return;
        }
        if (v.kind != NrbfValueKind::NODE) {
            Fail(v, fmt::format("{} holds {}, expected {}", what, Describe(v), R::CLASS_NAME));
            return;
        }
        R record;
        if (DecodeObject(v, v.index, what, record)) {
            field = std::move(record);
        }
    }

    bool CheckItemArray(const NrbfValue& v, const NrbfNode& array, const MemberPath& what);

    const NrbfGraph& graph_;
    DecodeBudget& budget_;
    std::optional<Error> error_;
};

}  // namespace record_codec

template <SaveRecord R>
std::vector<uint8_t> EncodeRecord(const R& record, const NrbfWriterOptions& options = {}) {
    NrbfGraph graph;
    graph.nodes.reserve(32);
    graph.root = record_codec::GraphBuilder(graph).AddObject(record);
    return WriteNrbf(graph, options);
}

// inputBytes: the size of the file the graph was read from (it sets the decoding budget).
template <SaveRecord R>
Result<R> DecodeRecord(const NrbfGraph& graph, size_t inputBytes) {
    record_codec::DecodeBudget budget(inputBytes);
    record_codec::RecordDecoder decoder(graph, budget);
    R record;
    NrbfValue root = NrbfValue::Node(graph.root);
    root.offset = graph.nodes[graph.root].offset;
    if (!decoder.DecodeObject(root, graph.root, record_codec::MemberPath{}, record)) {
        return *decoder.error();
    }
    return record;
}

template <SaveRecord R>
Result<R> DecodeRecord(std::span<const uint8_t> bytes) {
    Result<NrbfGraph> graph = ReadNrbf(bytes);
    if (!graph) {
        return graph.Failure();
    }
    return DecodeRecord<R>(graph.Value(), bytes.size());
}

}  // namespace ho
