/*
 * Holds the parts of the record codec that need no template. When encoding, GraphBuilder adds
 * nodes and classes to a graph, reusing a class or string it has already added. When decoding,
 * RecordDecoder reads such a graph back into fields, charges the shared budget before it
 * allocates, and keeps only the first error, which ends the decoding.
 */
#include "game/save/RecordCodec.h"

#include "engine/serial/Utf8.h"

namespace ho {

bool ClassNameMatches(std::string_view actual, std::string_view expected) {
    const size_t plus = actual.find('+');
    // Only a dot before the '+' counts as a namespace separator. "Game.Outer+Inner" has its '+' at
    // 10 and dot at 4, leaving "Outer+Inner". Without a '+', plus is npos and the whole name is
    // searched.
    const size_t dot = actual.rfind('.', plus);
    if (dot != std::string_view::npos) {
        actual.remove_prefix(dot + 1);
    }
    if (actual == expected) {
        return true;
    }
    // A bare inner name also passes: "HouseData" matches "PlayerManager+HouseData", but
    // "Other+HouseData" does not, since its outer class differs.
    const size_t inner = expected.rfind('+');
    return inner != std::string_view::npos && actual == expected.substr(inner + 1);
}

namespace record_codec {

// isNew tells the caller to fill in the member list. It is true only for a class's first object,
// so a second hollow does not append the members again.
uint32_t GraphBuilder::ClassIndex(std::string_view name, bool& isNew) {
    for (size_t i = 0; i < graph_.classes.size(); ++i) {
        if (graph_.classes[i].name == name) {
            isNew = false;
            return static_cast<uint32_t>(i);
        }
    }
    isNew = true;
    graph_.classes.push_back({std::string(name), 0, true, {}});
    // An index stays valid when nested records add classes and the vector reallocates; a reference
    // would not.
    return static_cast<uint32_t>(graph_.classes.size() - 1);
}

uint32_t GraphBuilder::StringNode(const std::string& text) {
    const auto found = strings_.find(text);
    if (found != strings_.end()) {
        return found->second;
    }
    const uint32_t node = NewNode(NrbfNodeKind::STRING, false);
    // Invalid UTF-8 would make a file our own reader refuses; .NET replaces such text too.
    graph_.nodes[node].text = FirstInvalidUtf8(text) == text.size() ? text : ToValidUtf8(text);
    // The key is a view of the caller's string, so the record must outlive the builder. It holds
    // the text before any repair, so a repeated invalid string is still found.
    strings_.emplace(text, node);
    return node;
}

std::string RecordDecoder::Describe(const NrbfValue& value) const {
    switch (value.kind) {
        case NrbfValueKind::NULL_VALUE:
        case NrbfValueKind::NULL_RUN:
            return "null";
        case NrbfValueKind::PRIMITIVE:
            return fmt::format("a {}", PrimitiveTypeName(value.primitive));
        case NrbfValueKind::NODE:
            // A node is described by what it refers to, below the switch.
            break;
    }
    return Describe(graph_.nodes[value.index]);
}

std::string RecordDecoder::Describe(const NrbfNode& node) const {
    switch (node.kind) {
        case NrbfNodeKind::OBJECT:
            return fmt::format("an object of class {}", graph_.ClassOf(node).name);
        case NrbfNodeKind::STRING:
            return "a string";
        case NrbfNodeKind::PRIMITIVE_ARRAY:
            return fmt::format("an array of {}", PrimitiveTypeName(node.elementType.primitive));
        case NrbfNodeKind::STRING_ARRAY:
            return "an array of strings";
        case NrbfNodeKind::OBJECT_ARRAY:
            return "an array of objects";
        case NrbfNodeKind::BINARY_ARRAY:
            return fmt::format("an array of {}",
                               node.elementType.className.empty()
                                   ? std::string(BinaryTypeName(node.elementType.binaryType))
                                   : node.elementType.className);
    }
    return "something unknown";
}

// Checks only the array's kind; callers check each item, because an object array may hold
// anything. Primitive arrays are refused, as they keep raw bytes instead of item values.
bool RecordDecoder::CheckItemArray(const NrbfValue& v, const NrbfNode& array, const MemberPath& what) {
    if (array.kind != NrbfNodeKind::STRING_ARRAY && array.kind != NrbfNodeKind::OBJECT_ARRAY &&
        array.kind != NrbfNodeKind::BINARY_ARRAY) {
        return Fail(v, fmt::format("{} holds {}, expected an array", what, Describe(array)));
    }
    return true;
}

void RecordDecoder::Take(const NrbfValue& v, const MemberPath& what,
                         std::optional<std::vector<std::optional<std::string>>>& field) {
    bool isNull = false;
    const NrbfNode* array = TakeArray(v, what, isNull);
    if (isNull) {
        field.reset();
        return;
    }
    if (array == nullptr || !CheckItemArray(v, *array, what)) {
        return;
    }
    // Charged before reserve, since a short run of nulls in the file can claim a huge length. A
    // 1000-byte file has a budget of 81536 bytes, so at 40 bytes per entry 2038 entries fit.
    if (!budget_.Take(array->length * sizeof(std::optional<std::string>))) {
        Fail(v, "the file expands to more data than its size allows");
        return;
    }
    std::vector<std::optional<std::string>> out;
    out.reserve(array->length);
    for (const NrbfValue& item : array->values) {
        if (item.kind == NrbfValueKind::NULL_VALUE || item.kind == NrbfValueKind::NULL_RUN) {
            // For a run, index is the number of nulls, not a node: a run of 3 after two strings
            // grows out from 2 to 5 entries.
            out.resize(out.size() + (item.kind == NrbfValueKind::NULL_RUN ? item.index : 1));
            continue;
        }
        if (item.kind != NrbfValueKind::NODE || graph_.nodes[item.index].kind != NrbfNodeKind::STRING) {
            Fail(item, fmt::format("{} holds {} among its items, expected strings", what, Describe(item)));
            return;
        }
        const std::string& text = graph_.nodes[item.index].text;
        // Each reference pays for its own copy: a 100-byte string used 50 times costs 5000 bytes.
        if (!budget_.Take(text.size())) {
            Fail(item, "the file expands to more data than its size allows");
            return;
        }
        out.emplace_back(text);
    }
    // Assigned only after every item has passed, so an error leaves the field as it was.
    field = std::move(out);
}

}  // namespace record_codec
}  // namespace ho
