/*
 * Turns a byte span holding one serialized object graph into an NrbfGraph, or into the first error
 * found and its byte offset. A Reader walks the input once with a cursor: the header, then
 * top-level records, whose members and array items are read by recursion, until the end record.
 * Objects land in a flat node list that values point into by index. After the walk, three passes
 * resolve references, compare values with their declared types and look for cycles, in that order.
 * Limits on input size, records, nesting, strings, arrays and members bound the work.
 */
#include "engine/serial/NrbfReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/serial/Utf8.h"

namespace ho {
namespace {

// ReadInt32 and ReadPrimitive copy wire bytes straight into integers, which gives the right value
// only on a host of the same byte order.
static_assert(std::endian::native == std::endian::little, "the wire format is little-endian");

// A MemberReference is stored as a NODE value with this index and the id in bits until the
// whole graph is read, because .NET writes referenced objects after their first use.
constexpr uint32_t UNRESOLVED = UINT32_MAX;

// Where a record stands decides what it may be: references, nulls and typed primitives need a
// member or an array item, and runs of nulls need an array item. Objects and libraries may stand
// in all three places.
enum class Position { TOP_LEVEL, MEMBER, ARRAY_ITEM };

// Record type, object id and a one-byte length prefix: a BinaryObjectString of "".
constexpr size_t MIN_NODE_BYTES = 6;

// Accepts 1 to 16 except 4, which has no enumerator. NULL_TYPE (17) and STRING (18) are refused
// although the enum has them. CHAR and DECIMAL pass, so a caller that needs a fixed size must test
// PrimitiveSize as well.
bool IsValuePrimitive(uint8_t code) {
    return code >= 1 && code <= 16 && code != 4;
}

// Good for one Run(), which moves the graph out. The reading methods share a contract: true leaves
// the cursor just behind what was read; false means error_ is set, and the caller must return
// false at once without using the output.
class Reader {
public:
    Reader(std::span<const uint8_t> input, const NrbfLimits& limits) : in_(input), limits_(limits) {}

    Result<NrbfGraph> Run() {
        if (!ReadAll()) {
            return *error_;
        }
        return std::move(graph_);
    }

private:
    bool ReadAll() {
        // ReadHeader looks at the first byte without a bounds check, so empty input has to end
        // here.
        if (in_.empty()) {
            return Fail(0, "empty input");
        }
        // Nodes and values keep their offsets in 32 bits, so the limit must stay below 4 GiB for
        // those offsets to be right.
        if (in_.size() > limits_.maxInputBytes) {
            return Fail(0, fmt::format("input is {} bytes, more than the limit of {}", in_.size(),
                                       limits_.maxInputBytes));
        }
        // Room for as many nodes as the input can hold (the shortest, an empty string, takes
        // MIN_NODE_BYTES), so the list never grows: growing it would hold the old and the new
        // list at once, three times what the nodes need.
        const size_t mostNodes = std::min<size_t>(in_.size() / MIN_NODE_BYTES + 1, limits_.maxRecords);
        // For example, 60 bytes of input give room for 60 / 6 + 1 = 11 nodes. maxRecords is a
        // valid cap because each node comes from a record that ReadRecord has counted, and ids_
        // gets exactly one entry per node.
        graph_.nodes.reserve(mostNodes);
        ids_.reserve(mostNodes);
        int32_t rootId = 0;
        if (!ReadHeader(rootId)) {
            return false;
        }
        for (;;) {
            if (pos_ >= in_.size()) {
                return Fail(pos_, "the end record is missing (file truncated?)");
            }
            // The end code is looked for before ReadRecord is called, because ReadRecord treats it
            // as an error: it may stand between top-level records but not inside an object.
            if (in_[pos_] == static_cast<uint8_t>(RecordType::MESSAGE_END)) {
                ++pos_;
                break;
            }
            // The value can be dropped: the object is already in graph_.nodes, and references or
            // the root id find it there by its id.
            NrbfValue ignored;
            if (!ReadRecord(Position::TOP_LEVEL, 0, ignored)) {
                return false;
            }
        }
        if (pos_ != in_.size()) {
            return Fail(pos_, fmt::format("{} bytes after the end record", in_.size() - pos_));
        }
        // The order is required. Fits and CheckNoCycles use value.index to index the node list,
        // and until ResolveReferences has run it may still be UNRESOLVED, far outside that list.
        return ResolveReferences(rootId) && CheckMemberTypes() && CheckNoCycles();
    }

    // Keeps only the first error and returns false, so a caller can record a problem and leave in
    // one statement.
    bool Fail(size_t offset, std::string message) {
        if (!error_) {
            error_ = InvalidData(offset, std::move(message));
        }
        return false;
    }

    // Compares with the bytes left instead of computing pos_ + count, which could overflow for a
    // huge count. This relies on pos_ never passing the end, so each step forward must be checked
    // first. The cursor itself does not move here.
    bool Need(size_t count, std::string_view what) {
        if (in_.size() - pos_ < count) {
            return Fail(pos_, fmt::format("file ends inside {} ({} bytes needed, {} left)", what, count,
                                          in_.size() - pos_));
        }
        return true;
    }

    bool ReadByte(uint8_t& out, std::string_view what) {
        if (!Need(1, what)) {
            return false;
        }
        out = in_[pos_++];
        return true;
    }

    bool ReadInt32(int32_t& out, std::string_view what) {
        if (!Need(4, what)) {
            return false;
        }
        // Copied bytewise because the cursor can stand at any alignment.
        std::memcpy(&out, in_.data() + pos_, 4);
        pos_ += 4;
        return true;
    }

    // Counts are signed on the wire, so a negative one is refused before the cast could make it
    // huge. The limit itself is still allowed. The error points at the count, hence the position
    // saved before the read.
    bool ReadCount(uint32_t& out, uint32_t limit, std::string_view what) {
        const size_t at = pos_;
        int32_t value = 0;
        if (!ReadInt32(value, what)) {
            return false;
        }
        if (value < 0 || static_cast<uint32_t>(value) > limit) {
            return Fail(at, fmt::format("{} {} is outside 0..{}", what, value, limit));
        }
        out = static_cast<uint32_t>(value);
        return true;
    }

    // LengthPrefixedString: a 7-bit encoded byte count, then UTF-8 ([MS-NRBF] 2.1.1.6).
    bool ReadString(std::string& out, std::string_view what) {
        const size_t at = pos_;
        uint32_t length = 0;
        // Each byte adds seven bits, lowest first, and its top bit says that another follows: AC
        // 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
        for (int shift = 0;; shift += 7) {
            uint8_t b = 0;
            if (!ReadByte(b, what)) {
                return false;
            }
            // The fifth byte starts at bit 28, where three more bits reach the largest int32, so
            // 0x07 is the most it may hold. A set top bit also exceeds 0x07, which ends the loop
            // after five bytes at the latest.
            if (shift == 28 && b > 0x07) {
                return Fail(at, fmt::format("invalid length prefix of {}", what));
            }
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                break;
            }
        }
        if (length > limits_.maxStringBytes) {
            return Fail(at, fmt::format("{} of {} bytes is longer than the limit of {}", what, length,
                                        limits_.maxStringBytes));
        }
        if (!Need(length, what)) {
            return false;
        }
        const std::string_view text(reinterpret_cast<const char*>(in_.data() + pos_), length);
        // The result is an index into text, so pos_ + bad is the place of the offending byte in
        // the input; text.size() means that none was found.
        const size_t bad = FirstInvalidUtf8(text);
        if (bad != text.size()) {
            return Fail(pos_ + bad, fmt::format("invalid UTF-8 in {}", what));
        }
        out.assign(text);
        pos_ += length;
        return true;
    }

    bool ReadHeader(int32_t& rootId) {
        if (in_[0] != static_cast<uint8_t>(RecordType::SERIALIZED_STREAM_HEADER)) {
            return Fail(0, fmt::format("no serialization header (first byte is {:#04x})", in_[0]));
        }
        pos_ = 1;
        int32_t headerId = 0, major = 0, minor = 0;
        // headerId is read only to step over it. rootId cannot be checked yet, since no object has
        // been read; ResolveReferences looks it up at the end.
        if (!ReadInt32(rootId, "the header") || !ReadInt32(headerId, "the header") ||
            !ReadInt32(major, "the header") || !ReadInt32(minor, "the header")) {
            return false;
        }
        if (major != 1 || minor != 0) {
            // The major version stands behind the record code and two ids, at 1 + 4 + 4 = 9.
            return Fail(9, fmt::format("format version {}.{}, expected 1.0", major, minor));
        }
        return true;
    }

    // One record where a value may stand (or a top-level record); library records in front of
    // it are taken along, as .NET writes a library just before the first class that needs it.
    bool ReadRecord(Position position, uint32_t depth, NrbfValue& out) {
        for (;;) {
            const size_t start = pos_;
            uint8_t code = 0;
            if (!ReadByte(code, "a record")) {
                return false;
            }
            // Library records count as well, so a file made of nothing else also meets the limit.
            // With a limit of 3, the fourth record fails.
            if (++recordCount_ > limits_.maxRecords) {
                return Fail(start, fmt::format("more than {} records", limits_.maxRecords));
            }
            // Set anew on each turn, so that after a library record the offset is that of the
            // value's own record.
            out = NrbfValue{};
            out.offset = static_cast<uint32_t>(start);
            const auto type = static_cast<RecordType>(code);
            switch (type) {
                case RecordType::BINARY_LIBRARY:
                    if (!ReadLibrary(start)) {
                        return false;
                    }
                    // At top level the caller must get the chance to see the end record next. For
                    // a member or an array item the value is still to come, so the loop goes on to
                    // the record behind the library.
                    if (position == Position::TOP_LEVEL) {
                        return true;
                    }
                    continue;
                case RecordType::CLASS_WITH_ID:
                case RecordType::SYSTEM_CLASS_WITH_MEMBERS:
                case RecordType::CLASS_WITH_MEMBERS:
                case RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES:
                case RecordType::CLASS_WITH_MEMBERS_AND_TYPES:
                case RecordType::BINARY_OBJECT_STRING:
                case RecordType::BINARY_ARRAY:
                case RecordType::ARRAY_SINGLE_PRIMITIVE:
                case RecordType::ARRAY_SINGLE_OBJECT:
                case RecordType::ARRAY_SINGLE_STRING: {
                    // Top-level records have depth 0 and each step into members or items adds one,
                    // so this test bounds the recursion and with it the stack. Nulls, references
                    // and primitives nest nothing and need no test.
                    if (depth > limits_.maxDepth) {
                        return Fail(start, fmt::format("records nested deeper than {}", limits_.maxDepth));
                    }
                    uint32_t node = 0;
                    if (!ReadObjectRecord(type, start, depth, node)) {
                        return false;
                    }
                    out.kind = NrbfValueKind::NODE;
                    out.index = node;
                    return true;
                }
                case RecordType::MEMBER_REFERENCE:
                case RecordType::OBJECT_NULL:
                case RecordType::MEMBER_PRIMITIVE_TYPED:
                    if (position == Position::TOP_LEVEL) {
                        return Fail(start, fmt::format("record type {} outside an object", code));
                    }
                    return ReadInlineValue(type, out);
                case RecordType::OBJECT_NULL_MULTIPLE_256:
                case RecordType::OBJECT_NULL_MULTIPLE:
                    if (position != Position::ARRAY_ITEM) {
                        return Fail(start, "a run of nulls outside an array");
                    }
                    return ReadNullRun(type, start, out);
                case RecordType::SERIALIZED_STREAM_HEADER:
                case RecordType::MESSAGE_END:
                    return Fail(start, fmt::format("record type {} inside the graph", code));
            }
            // A byte without an enumerator keeps its value through the cast, matches no case and
            // arrives here.
            return Fail(start, fmt::format("unknown record type {}", code));
        }
    }

    bool ReadInlineValue(RecordType type, NrbfValue& out) {
        // A null has no body, and ReadRecord has already reset out to the null value.
        if (type == RecordType::OBJECT_NULL) {
            return true;
        }
        if (type == RecordType::MEMBER_REFERENCE) {
            int32_t id = 0;
            if (!ReadInt32(id, "a reference")) {
                return false;
            }
            out.kind = NrbfValueKind::NODE;
            out.index = UNRESOLVED;
            // Ids may be negative. Going through uint32_t keeps just their 32 bits, so -3 is held
            // as 0xFFFFFFFD, and ResolveReferences casts it back.
            out.bits = static_cast<uint32_t>(id);
            return true;
        }
        const size_t at = pos_;
        uint8_t code = 0;
        if (!ReadByte(code, "a typed primitive")) {
            return false;
        }
        if (!IsValuePrimitive(code)) {
            return Fail(at, fmt::format("invalid primitive type code {}", code));
        }
        return ReadPrimitive(static_cast<PrimitiveType>(code), out);
    }

    bool ReadNullRun(RecordType type, size_t start, NrbfValue& out) {
        uint32_t count = 0;
        if (type == RecordType::OBJECT_NULL_MULTIPLE_256) {
            uint8_t small = 0;
            if (!ReadByte(small, "a run of nulls")) {
                return false;
            }
            count = small;
        } else if (!ReadCount(count, limits_.maxArrayLength, "null run length")) {
            return false;
        }
        // A run of zero would let ReadArrayItems take a turn without coming any nearer to the end
        // of the array.
        if (count == 0) {
            return Fail(start, "a run of zero nulls");
        }
        out.kind = NrbfValueKind::NULL_RUN;
        out.index = count;
        return true;
    }

    // Leaves out.offset alone; the caller has set it, ReadRecord to the start of the record and
    // ReadClassObject to the value itself.
    bool ReadPrimitive(PrimitiveType type, NrbfValue& out) {
        out.kind = NrbfValueKind::PRIMITIVE;
        out.primitive = type;
        const int size = PrimitiveSize(type);
        if (size > 0) {
            // The bounds are tested here first so that the type's name is looked up only when Need
            // is going to fail and report it.
            if (in_.size() - pos_ < static_cast<size_t>(size) && !Need(size, PrimitiveTypeName(type))) {
                return false;
            }
            // Clearing all eight bytes leaves the ones above the value zero: an Int16 of FF FF
            // becomes 0xFFFF and is not sign-extended.
            out.bits = 0;
            std::memcpy(&out.bits, in_.data() + pos_, size);
            pos_ += size;
            return true;
        }
        if (type == PrimitiveType::CHAR) {
            // A UTF-8 sequence has at most four bytes. The view is cut at the end of the input, so
            // the decoder never sees bytes beyond it.
            const size_t left = std::min<size_t>(4, in_.size() - pos_);
            uint32_t codePoint = 0;
            const size_t length = DecodeUtf8Sequence(
                std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), left), codePoint);
            if (length == 0) {
                return Fail(pos_, "invalid or truncated UTF-8 in a Char");
            }
            out.bits = codePoint;
            pos_ += length;
            return true;
        }
        // DECIMAL passes IsValuePrimitive, so single values and class members of that type are
        // turned away here.
        if (type == PrimitiveType::DECIMAL) {
            return Fail(pos_, "Decimal values are not supported");
        }
        return Fail(pos_, fmt::format("invalid primitive type {}", static_cast<int>(type)));
    }

    bool ReadLibrary(size_t start) {
        NrbfLibrary library;
        if (!ReadInt32(library.id, "a library record") || !ReadString(library.name, "a library name")) {
            return false;
        }
        // The second member of insert's result is false when the id was already in the set.
        if (!libraryIds_.insert(library.id).second) {
            return Fail(start, fmt::format("library id {} defined twice", library.id));
        }
        graph_.libraries.push_back(std::move(library));
        return true;
    }

    bool FindLibrary(int32_t id) const { return libraryIds_.contains(id); }

    // Hands out an index, which stays valid while nested records are added to the list. A negative
    // id marks a value type. Repeated ids are not noticed here: ResolveReferences finds them once
    // ids_ is sorted.
    bool AddNode(NrbfNodeKind kind, int32_t objectId, size_t start, uint32_t& index) {
        if (objectId == 0) {
            return Fail(start, "object id 0");
        }
        index = static_cast<uint32_t>(graph_.nodes.size());
        NrbfNode& node = graph_.nodes.emplace_back();
        node.kind = kind;
        node.objectId = objectId;
        node.valueType = objectId < 0;
        node.offset = static_cast<uint32_t>(start);
        ids_.emplace_back(objectId, index);
        return true;
    }

    bool ReadObjectRecord(RecordType type, size_t start, uint32_t depth, uint32_t& node) {
        int32_t objectId = 0;
        if (!ReadInt32(objectId, "an object id")) {
            return false;
        }
        switch (type) {
            case RecordType::BINARY_OBJECT_STRING: {
                std::string text;
                if (!ReadString(text, "a string") || !AddNode(NrbfNodeKind::STRING, objectId, start, node)) {
                    return false;
                }
                graph_.nodes[node].text = std::move(text);
                return true;
            }
            case RecordType::ARRAY_SINGLE_PRIMITIVE:
                return ReadPrimitiveArray(objectId, start, node);
            case RecordType::ARRAY_SINGLE_OBJECT:
            case RecordType::ARRAY_SINGLE_STRING: {
                uint32_t length = 0;
                const auto kind = type == RecordType::ARRAY_SINGLE_STRING ? NrbfNodeKind::STRING_ARRAY
                                                                          : NrbfNodeKind::OBJECT_ARRAY;
                // The chain follows the order on the wire, and the node has to exist before
                // ReadArrayItems can store the values in it.
                return ReadCount(length, limits_.maxArrayLength, "array length") &&
                       AddNode(kind, objectId, start, node) && ReadArrayItems(node, length, depth);
            }
            case RecordType::BINARY_ARRAY:
                return ReadBinaryArray(objectId, start, depth, node);
            // ReadRecord passes on only records that define an object, so what remains are the
            // five class records.
            default:
                return ReadClassObject(type, objectId, start, depth, node);
        }
    }

    bool ReadPrimitiveArray(int32_t objectId, size_t start, uint32_t& node) {
        uint32_t length = 0;
        uint8_t code = 0;
        if (!ReadCount(length, limits_.maxArrayLength, "array length") ||
            !ReadByte(code, "an array item type")) {
            return false;
        }
        const auto type = static_cast<PrimitiveType>(code);
        // CHAR and DECIMAL are value codes, but without a fixed item size the byte count cannot be
        // worked out from the length.
        if (!IsValuePrimitive(code) || PrimitiveSize(type) == 0) {
            return Fail(pos_ - 1, fmt::format("unsupported primitive array item type {}", code));
        }
        return ReadPrimitiveItems(type, length, objectId, start, node);
    }

    // Shared by the primitive array record and by binary arrays of primitives, so both become the
    // same kind of node. The type must have a fixed size: with a PrimitiveSize of 0 the items
    // would be taken to need no bytes.
    bool ReadPrimitiveItems(PrimitiveType type, uint32_t length, int32_t objectId, size_t start,
                            uint32_t& node) {
        // Three Int32 items need 3 * 4 = 12 bytes. Need runs before the node and the copy are
        // made, so a length the file cannot hold allocates nothing.
        const size_t bytes = static_cast<size_t>(length) * PrimitiveSize(type);
        if (!Need(bytes, "a primitive array") ||
            !AddNode(NrbfNodeKind::PRIMITIVE_ARRAY, objectId, start, node)) {
            return false;
        }
        NrbfNode& array = graph_.nodes[node];
        array.length = length;
        array.elementType.binaryType = BinaryType::PRIMITIVE;
        array.elementType.primitive = type;
        array.bytes.assign(in_.data() + pos_, in_.data() + pos_ + bytes);
        pos_ += bytes;
        return true;
    }

    bool ReadBinaryArray(int32_t objectId, size_t start, uint32_t depth, uint32_t& node) {
        uint8_t arrayType = 0;
        int32_t rank = 0;
        uint32_t length = 0;
        if (!ReadByte(arrayType, "an array header") || !ReadInt32(rank, "an array header")) {
            return false;
        }
        // One byte of array type and four of rank have been read, so pos_ - 5 is the place of the
        // type and pos_ - 4 that of the rank.
        if (arrayType > 5) {
            return Fail(pos_ - 5, fmt::format("unknown binary array type {}", arrayType));
        }
        if (arrayType >= 3) {
            return Fail(pos_ - 5, "arrays with lower bounds are not supported");
        }
        // The record holds one length per dimension, and the code below reads exactly one.
        if (rank != 1) {
            return Fail(pos_ - 4, fmt::format("arrays of rank {} are not supported", rank));
        }
        NrbfTypeInfo itemType;
        if (!ReadCount(length, limits_.maxArrayLength, "array length") || !ReadTypeInfo(itemType)) {
            return false;
        }
        // Primitive items follow as one bare block, while items of other types are records of
        // their own and go through ReadArrayItems.
        if (itemType.binaryType == BinaryType::PRIMITIVE) {
            if (PrimitiveSize(itemType.primitive) == 0) {
                return Fail(pos_ - 1, "unsupported primitive array item type");
            }
            return ReadPrimitiveItems(itemType.primitive, length, objectId, start, node);
        }
        if (!AddNode(NrbfNodeKind::BINARY_ARRAY, objectId, start, node)) {
            return false;
        }
        graph_.nodes[node].elementType = std::move(itemType);
        return ReadArrayItems(node, length, depth);
    }

    // The values collect in a local list, so no reference into graph_.nodes is held while nested
    // records add to it. That list grows with the records actually read, not with the declared
    // length, which can be large in a short file.
    bool ReadArrayItems(uint32_t node, uint32_t length, uint32_t depth) {
        std::vector<NrbfValue> values;
        uint32_t remaining = length;
        while (remaining > 0) {
            NrbfValue value;
            if (!ReadRecord(Position::ARRAY_ITEM, depth + 1, value)) {
                return false;
            }
            // A run stands for as many items as it has nulls. In an array of 5 holding an object,
            // a run of 3 and an object, remaining goes 5, 4, 1, 0.
            const uint32_t count = value.kind == NrbfValueKind::NULL_RUN ? value.index : 1;
            // Tested before the subtraction, which is unsigned and would wrap to a huge number.
            if (count > remaining) {
                return Fail(value.offset,
                            fmt::format("a run of {} nulls where {} items are left", count, remaining));
            }
            remaining -= count;
            // Consecutive nulls become one run, so a file of single ObjectNull records costs
            // no more memory than the run records .NET writes for them.
            const bool isNull =
                value.kind == NrbfValueKind::NULL_VALUE || value.kind == NrbfValueKind::NULL_RUN;
            // A single null, a run of 3 and another single null end up as one run of 5, which
            // keeps the offset of the first.
            if (isNull && !values.empty() && values.back().kind == NrbfValueKind::NULL_RUN) {
                values.back().index += count;
                continue;
            }
            if (isNull) {
                value.kind = NrbfValueKind::NULL_RUN;
                value.index = count;
            }
            values.push_back(value);
        }
        graph_.nodes[node].length = length;
        graph_.nodes[node].values = std::move(values);
        return true;
    }

    // Reads a type whose code and detail stand side by side, as in a binary array. A class record
    // lists all codes before the first detail, so ReadClassMetadata reads the codes itself and
    // calls ReadTypeDetail directly.
    bool ReadTypeInfo(NrbfTypeInfo& info) {
        uint8_t code = 0;
        if (!ReadByte(code, "a member type")) {
            return false;
        }
        if (code > static_cast<uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
            return Fail(pos_ - 1, fmt::format("unknown member type code {}", code));
        }
        info.binaryType = static_cast<BinaryType>(code);
        return ReadTypeDetail(info);
    }

    // The additional type information that follows the member type codes of a class record.
    bool ReadTypeDetail(NrbfTypeInfo& info) {
        switch (info.binaryType) {
            case BinaryType::PRIMITIVE:
            case BinaryType::PRIMITIVE_ARRAY: {
                uint8_t code = 0;
                if (!ReadByte(code, "a primitive type")) {
                    return false;
                }
                if (!IsValuePrimitive(code)) {
                    return Fail(pos_ - 1, fmt::format("invalid primitive type code {}", code));
                }
                info.primitive = static_cast<PrimitiveType>(code);
                return true;
            }
            case BinaryType::SYSTEM_CLASS:
                return ReadString(info.className, "a class name");
            case BinaryType::CLASS:
                return ReadString(info.className, "a class name") &&
                       ReadInt32(info.libraryId, "a library id");
            // Strings, plain objects and arrays of either are complete with their code; nothing
            // more follows on the wire.
            default:
                return true;
        }
    }

    // Reads in wire order: class name, member count, member names, then, depending on the record
    // type, the type codes, the type details and the library id.
    bool ReadClassMetadata(RecordType type, size_t start, NrbfClass& cls) {
        uint32_t count = 0;
        if (!ReadString(cls.name, "a class name") || !ReadCount(count, limits_.maxMembers, "member count")) {
            return false;
        }
        // Each member costs at least one byte of name, so a count the file cannot hold fails
        // here instead of reserving memory for it.
        if (!Need(count, "the member names")) {
            return false;
        }
        cls.members.resize(count);
        for (NrbfMember& member : cls.members) {
            if (!ReadString(member.name, "a member name")) {
                return false;
            }
        }
        cls.hasMemberTypes = type == RecordType::CLASS_WITH_MEMBERS_AND_TYPES ||
                             type == RecordType::SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES;
        if (cls.hasMemberTypes) {
            // Each member has one code byte. Checking the whole block at once is what allows the
            // loop below to index in_ directly.
            if (!Need(count, "the member types")) {
                return false;
            }
            for (NrbfMember& member : cls.members) {
                const uint8_t code = in_[pos_];
                if (code > static_cast<uint8_t>(BinaryType::PRIMITIVE_ARRAY)) {
                    return Fail(
                        pos_, fmt::format("unknown member type code {} for member '{}'", code, member.name));
                }
                member.type.binaryType = static_cast<BinaryType>(code);
                ++pos_;
            }
            // A second loop, because the details start only after the last code. An Int32 member
            // followed by a String member reads 00 01 08, where 08 belongs to the first.
            for (NrbfMember& member : cls.members) {
                if (!ReadTypeDetail(member.type)) {
                    return false;
                }
            }
        }
        // The system class records carry no library id, so theirs stays 0.
        if (type == RecordType::CLASS_WITH_MEMBERS || type == RecordType::CLASS_WITH_MEMBERS_AND_TYPES) {
            const size_t at = pos_;
            if (!ReadInt32(cls.libraryId, "a library id")) {
                return false;
            }
            if (!FindLibrary(cls.libraryId)) {
                return Fail(at, fmt::format("class '{}' names library id {}, which is not defined before it",
                                            cls.name, cls.libraryId));
            }
        }
        return CheckUniqueMemberNames(start, cls);
    }

    // Sorting brings equal names together, so comparing neighbours is enough even for a class with
    // many members. Typed records are filled by member name, which a repeated name would make
    // ambiguous. The views point into cls.members, which must not change while they are in use.
    bool CheckUniqueMemberNames(size_t start, const NrbfClass& cls) {
        std::vector<std::string_view> names;
        names.reserve(cls.members.size());
        for (const NrbfMember& member : cls.members) {
            names.push_back(member.name);
        }
        std::sort(names.begin(), names.end());
        const auto twice = std::adjacent_find(names.begin(), names.end());
        if (twice != names.end()) {
            return Fail(start, fmt::format("member '{}' appears twice in class '{}'", *twice, cls.name));
        }
        return true;
    }

    // A CLASS_WITH_ID record borrows the layout of an earlier object, named by that object's id.
    // The other records bring a layout of their own and register it under the id of the object
    // they describe.
    bool ReadClassObject(RecordType type, int32_t objectId, size_t start, uint32_t depth, uint32_t& node) {
        uint32_t classIndex = 0;
        if (type == RecordType::CLASS_WITH_ID) {
            int32_t metadataId = 0;
            if (!ReadInt32(metadataId, "a metadata id")) {
                return false;
            }
            // The map holds only what has been read so far, so a layout must come before its use.
            // References to objects may point forward instead, as they are resolved later.
            const auto found = classDefinitions_.find(metadataId);
            if (found == classDefinitions_.end()) {
                return Fail(start, fmt::format("metadata id {} names no earlier class record", metadataId));
            }
            classIndex = found->second;
        } else {
            NrbfClass cls;
            if (!ReadClassMetadata(type, start, cls)) {
                return false;
            }
            classIndex = static_cast<uint32_t>(graph_.classes.size());
            graph_.classes.push_back(std::move(cls));
            // Registered before the members are read, so that an object nested in this one can
            // already use the same layout.
            if (!classDefinitions_.emplace(objectId, classIndex).second) {
                return Fail(start, fmt::format("object id {} defined twice", objectId));
            }
        }
        if (!AddNode(NrbfNodeKind::OBJECT, objectId, start, node)) {
            return false;
        }
        graph_.nodes[node].classIndex = classIndex;
        const size_t memberCount = graph_.classes[classIndex].members.size();
        // Sized at once so that values[i] always belongs to members[i]; CheckMemberTypes depends
        // on this pairing.
        std::vector<NrbfValue> values(memberCount);
        for (size_t i = 0; i < memberCount; ++i) {
            // Not a reference kept across the loop: nested records grow graph_.classes.
            const NrbfClass& cls = graph_.classes[classIndex];
            const NrbfTypeInfo& memberType = cls.members[i].type;
            bool ok = false;
            // A primitive member with a declared type is written as bare bytes without a record
            // code. The other members, and all members of a class without types, are full records.
            if (cls.hasMemberTypes && memberType.binaryType == BinaryType::PRIMITIVE) {
                values[i].offset = static_cast<uint32_t>(pos_);
                ok = ReadPrimitive(memberType.primitive, values[i]);
            } else {
                ok = ReadRecord(Position::MEMBER, depth + 1, values[i]);
            }
            if (!ok) {
                return false;
            }
        }
        graph_.nodes[node].values = std::move(values);
        return true;
    }

    bool ResolveReferences(int32_t rootId) {
        // Sorted by id and then by node index, the list serves both to find repeated ids, which
        // become neighbours, and for the binary search in find.
        std::sort(ids_.begin(), ids_.end());
        for (size_t i = 1; i < ids_.size(); ++i) {
            if (ids_[i].first == ids_[i - 1].first) {
                // The higher index belongs to the record that came later, the one that repeats the
                // id.
                const uint32_t later = std::max(ids_[i].second, ids_[i - 1].second);
                return Fail(graph_.nodes[later].offset,
                            fmt::format("object id {} defined twice", ids_[i].first));
            }
        }
        const auto find = [&](int32_t id) -> std::optional<uint32_t> {
            // No node index is below 0, so the search stops at the entry for id if there is one.
            // Otherwise it stops at the next larger id or at the end, which the test below sorts
            // out.
            const auto it = std::lower_bound(ids_.begin(), ids_.end(), std::pair<int32_t, uint32_t>(id, 0));
            if (it == ids_.end() || it->first != id) {
                return std::nullopt;
            }
            return it->second;
        };
        for (NrbfNode& node : graph_.nodes) {
            for (NrbfValue& value : node.values) {
                if (value.kind != NrbfValueKind::NODE || value.index != UNRESOLVED) {
                    continue;
                }
                const auto id = static_cast<int32_t>(static_cast<uint32_t>(value.bits));
                const auto target = find(id);
                if (!target) {
                    return Fail(value.offset,
                                fmt::format("reference to object id {}, which is never defined", id));
                }
                // With the index set and the id cleared, a reference has the same form as an
                // object written inline.
                value.index = *target;
                value.bits = 0;
            }
        }
        const auto root = find(rootId);
        if (!root) {
            // The root id stands right behind the one-byte record code, at offset 1.
            return Fail(1, fmt::format("the root object id {} is never defined", rootId));
        }
        graph_.root = *root;
        return true;
    }

    // Whether a value may stand where a member or an array item of `type` was declared. A
    // reference is judged by the record it names, so this runs once references are resolved.
    bool Fits(const NrbfValue& value, const NrbfTypeInfo& type) const {
        // Null is accepted for every declared type. A primitive member with a declared type never
        // gets here as null, because ReadClassObject reads it as bare bytes. OBJECT takes
        // anything, typed primitives included.
        if (value.kind == NrbfValueKind::NULL_VALUE || value.kind == NrbfValueKind::NULL_RUN ||
            type.binaryType == BinaryType::OBJECT) {
            return true;
        }
        // The type must match exactly, as bits means something else for each type; a typed
        // primitive where a string is declared also fails here.
        if (value.kind == NrbfValueKind::PRIMITIVE) {
            return type.binaryType == BinaryType::PRIMITIVE && value.primitive == type.primitive;
        }
        const NrbfNode& node = graph_.nodes[value.index];
        // Arrays of strings or of objects can arrive as their own record or as a binary array with
        // such items, and both forms are accepted below.
        const bool binaryArrayOf = node.kind == NrbfNodeKind::BINARY_ARRAY;
        switch (type.binaryType) {
            case BinaryType::STRING:
                return node.kind == NrbfNodeKind::STRING;
            case BinaryType::STRING_ARRAY:
                return node.kind == NrbfNodeKind::STRING_ARRAY ||
                       (binaryArrayOf && node.elementType.binaryType == BinaryType::STRING);
            case BinaryType::OBJECT_ARRAY:
                return node.kind == NrbfNodeKind::OBJECT_ARRAY ||
                       (binaryArrayOf && node.elementType.binaryType == BinaryType::OBJECT);
            // No binary array to consider here: ReadBinaryArray has already turned arrays of
            // primitives into PRIMITIVE_ARRAY nodes.
            case BinaryType::PRIMITIVE_ARRAY:
                return node.kind == NrbfNodeKind::PRIMITIVE_ARRAY &&
                       node.elementType.primitive == type.primitive;
            case BinaryType::CLASS:
            case BinaryType::SYSTEM_CLASS:
                // A class, or an array declared by its class name ("PlayerManager+HouseData[]").
                return node.kind != NrbfNodeKind::STRING;
            // A primitive declaration gets here when the value is a node, which does not fit.
            // OBJECT has returned above.
            case BinaryType::PRIMITIVE:
            case BinaryType::OBJECT:
                break;
        }
        return false;
    }

    // Every value of a class with member types, and every item of a typed array, is of the
    // type declared for it: the typed records rely on the tree saying what the file said.
    bool CheckMemberTypes() {
        // A STRING_ARRAY node does not fill in its elementType, so this constant stands in for it.
        static const NrbfTypeInfo STRING_ITEM{BinaryType::STRING, PrimitiveType::NONE, {}, 0};
        for (const NrbfNode& node : graph_.nodes) {
            const NrbfClass* cls = node.kind == NrbfNodeKind::OBJECT ? &graph_.ClassOf(node) : nullptr;
            if (cls != nullptr && !cls->hasMemberTypes) {
                continue;
            }
            const NrbfTypeInfo* itemType = node.kind == NrbfNodeKind::STRING_ARRAY   ? &STRING_ITEM
                                           : node.kind == NrbfNodeKind::BINARY_ARRAY ? &node.elementType
                                                                                     : nullptr;
            // Strings, primitive arrays and object arrays declare nothing that their values could
            // contradict.
            if (cls == nullptr && itemType == nullptr) {
                continue;
            }
            // In an array, i counts entries, and a run of nulls is one entry, so i is not the
            // position of the item in the array.
            for (size_t i = 0; i < node.values.size(); ++i) {
                const NrbfTypeInfo& type = cls != nullptr ? cls->members[i].type : *itemType;
                if (!Fits(node.values[i], type)) {
                    const std::string where =
                        cls != nullptr
                            ? fmt::format("member '{}' of class '{}'", cls->members[i].name, cls->name)
                            : fmt::format("an item of the array with object id {}", node.objectId);
                    return Fail(node.values[i].offset, fmt::format("{} is declared {} but holds {}", where,
                                                                   Describe(type), Describe(node.values[i])));
                }
            }
        }
        return true;
    }

    // Gives texts such as Primitive(Int32) or Class('House'), naming the kind and its detail.
    static std::string Describe(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::PRIMITIVE:
            case BinaryType::PRIMITIVE_ARRAY:
                return fmt::format("{}({})", BinaryTypeName(type.binaryType),
                                   PrimitiveTypeName(type.primitive));
            case BinaryType::CLASS:
            case BinaryType::SYSTEM_CLASS:
                return fmt::format("{}('{}')", BinaryTypeName(type.binaryType), type.className);
            default:
                return std::string(BinaryTypeName(type.binaryType));
        }
    }

    // Looks up the node behind a value, so references must be resolved by now. For a binary array
    // it describes the declared item type and follows no items, so a cycle in the graph cannot
    // trap it.
    std::string Describe(const NrbfValue& value) const {
        switch (value.kind) {
            case NrbfValueKind::NULL_VALUE:
            case NrbfValueKind::NULL_RUN:
                return "null";
            case NrbfValueKind::PRIMITIVE:
                return fmt::format("a {} value", PrimitiveTypeName(value.primitive));
            case NrbfValueKind::NODE:
                break;
        }
        const NrbfNode& node = graph_.nodes[value.index];
        switch (node.kind) {
            case NrbfNodeKind::OBJECT:
                return fmt::format("an object of class '{}'", graph_.ClassOf(node).name);
            case NrbfNodeKind::STRING:
                return "a string";
            case NrbfNodeKind::PRIMITIVE_ARRAY:
                return fmt::format("an array of {}", PrimitiveTypeName(node.elementType.primitive));
            case NrbfNodeKind::STRING_ARRAY:
                return "an array of strings";
            case NrbfNodeKind::OBJECT_ARRAY:
                return "an array of objects";
            case NrbfNodeKind::BINARY_ARRAY:
                return fmt::format("an array of {}", Describe(node.elementType));
        }
        return "an unknown record";
    }

    // Depth-first over every node, without recursion: a chain of references as long as the
    // file allows must not exhaust the stack.
    bool CheckNoCycles() {
        // OPEN nodes lie on the path now being followed; DONE nodes have had everything below them
        // followed.
        enum : uint8_t { NEW, OPEN, DONE };
        std::vector<uint8_t> state(graph_.nodes.size(), NEW);
        std::vector<std::pair<uint32_t, uint32_t>> stack;  // node, next value to follow
        // Each node serves as a start, so a cycle that the root cannot reach is found too.
        for (uint32_t start = 0; start < graph_.nodes.size(); ++start) {
            if (state[start] != NEW) {
                continue;
            }
            state[start] = OPEN;
            stack.emplace_back(start, 0);
            while (!stack.empty()) {
                auto& [node, next] = stack.back();
                const std::vector<NrbfValue>& values = graph_.nodes[node].values;
                if (next == values.size()) {
                    state[node] = DONE;
                    stack.pop_back();
                    continue;
                }
                // next moves on before anything is pushed, so when the search returns to this node
                // it continues with the following value. node and next refer into the stack, which
                // a push may move, so they must not be used after emplace_back.
                const NrbfValue& value = values[next++];
                if (value.kind != NrbfValueKind::NODE) {
                    continue;
                }
                // Meeting an OPEN node closes a loop, while a DONE node is merely shared. If node
                // 0 holds node 1 twice, the first value pushes node 1 and the second finds it DONE
                // and passes on.
                if (state[value.index] == OPEN) {
                    return Fail(value.offset, fmt::format("reference cycle through object id {}",
                                                          graph_.nodes[value.index].objectId));
                }
                if (state[value.index] == NEW) {
                    // Marked when pushed, so a value that leads back to this node, even one of its
                    // own, is recognised as a cycle.
                    state[value.index] = OPEN;
                    stack.emplace_back(value.index, 0);
                }
            }
        }
        return true;
    }

    // A view of the caller's bytes, which must stay in place while Run() works.
    std::span<const uint8_t> in_;
    // Held by reference, so the limits have to outlive the Reader.
    const NrbfLimits& limits_;
    // Next byte to read; at most in_.size(), which the subtraction in Need relies on.
    size_t pos_ = 0;
    uint32_t recordCount_ = 0;
    NrbfGraph graph_;
    // Filled in node order while reading and searchable only after ResolveReferences has sorted
    // it.
    std::vector<std::pair<int32_t, uint32_t>> ids_;           // object id, node
    std::unordered_map<int32_t, uint32_t> classDefinitions_;  // object id, class
    // A set, not a search of graph_.libraries: a file may hold as many libraries as records.
    std::unordered_set<int32_t> libraryIds_;
    std::optional<Error> error_;
};

}  // namespace

// The graph owns copies of its strings and array bytes, so the caller may release the input once
// this returns.
Result<NrbfGraph> ReadNrbf(std::span<const uint8_t> input, const NrbfLimits& limits) {
    return Reader(input, limits).Run();
}

}  // namespace ho
