#pragma once
// The neutral form of one MS-NRBF object graph: classes, objects and values, with no C++ type
// behind any of them. The reader produces it from bytes and the writer consumes it, so outside
// bytes only ever become these plain records; typed records are built from them by name.
//
// References are resolved: a member that holds another object holds its node index, whether
// the file wrote that object inline or referenced it by id. A node may be shared (one string
// referenced twice); a graph from the reader has no cycles, every value has the type its
// member or array declares, and the nulls of an array always come as runs (NULL_RUN), however
// the file wrote them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/NrbfFormat.h"

namespace ho {

struct NrbfTypeInfo {
    BinaryType binaryType = BinaryType::PRIMITIVE;
    PrimitiveType primitive = PrimitiveType::NONE;  // PRIMITIVE and PRIMITIVE_ARRAY
    std::string className;                          // CLASS and SYSTEM_CLASS
    int32_t libraryId = 0;                          // CLASS, as read (the writer uses its own)
};

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;  // meaningful only when the class has member types
};

struct NrbfClass {
    std::string name;                 // "Outer+Inner" for nested classes
    int32_t libraryId = 0;            // 0 for system classes
    bool hasMemberTypes = true;       // false: every value is a self-describing record
    std::vector<NrbfMember> members;  // in the order their values are written
};

enum class NrbfValueKind : uint8_t {
    NULL_VALUE,
    PRIMITIVE,  // primitive + bits
    NODE,       // index of the object in NrbfGraph::nodes
    NULL_RUN,   // array items only: index = number of consecutive nulls
};

struct NrbfValue {
    NrbfValueKind kind = NrbfValueKind::NULL_VALUE;
    PrimitiveType primitive = PrimitiveType::NONE;
    uint32_t index = 0;   // NODE: node index; NULL_RUN: count
    uint32_t offset = 0;  // where the value starts in the input (reader only)
    uint64_t bits = 0;    // PRIMITIVE: the little-endian value, zero-extended; CHAR: the code point

    static NrbfValue Null() { return {}; }
    static NrbfValue Node(uint32_t node) { return {NrbfValueKind::NODE, PrimitiveType::NONE, node, 0, 0}; }
    static NrbfValue Primitive(PrimitiveType type, uint64_t bits) {
        return {NrbfValueKind::PRIMITIVE, type, 0, 0, bits};
    }
};

enum class NrbfNodeKind : uint8_t {
    OBJECT,           // classIndex + values (one per member)
    STRING,           // text (valid UTF-8)
    PRIMITIVE_ARRAY,  // elementType.primitive + bytes (length items, little-endian)
    STRING_ARRAY,     // values: strings, nulls, null runs
    OBJECT_ARRAY,     // values of any kind (object[])
    BINARY_ARRAY,     // single-dimension array of elementType with values (e.g. an array of structures)
};

struct NrbfNode {
    NrbfNodeKind kind = NrbfNodeKind::OBJECT;
    // Structures and enumerations: written inline where they are used, with a negative id.
    bool valueType = false;
    int32_t objectId = 0;  // as read; the writer assigns its own
    uint32_t offset = 0;   // start of the record in the input (reader only)
    uint32_t classIndex = 0;
    uint32_t length = 0;  // arrays: number of items, null runs expanded
    NrbfTypeInfo elementType;
    std::vector<NrbfValue> values;
    std::vector<uint8_t> bytes;
    std::string text;
};

struct NrbfLibrary {
    int32_t id = 0;
    std::string name;
};

struct NrbfGraph {
    std::vector<NrbfClass> classes;
    std::vector<NrbfNode> nodes;
    std::vector<NrbfLibrary> libraries;  // as read; the writer uses its one library setting
    uint32_t root = 0;                   // node index of the root object

    const NrbfClass& ClassOf(const NrbfNode& node) const { return classes[node.classIndex]; }
};

}  // namespace ho
