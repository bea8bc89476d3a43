/*
 * Serialises a graph in one forward pass into a byte buffer. Run takes the root's id, writes the
 * header, then drains a queue that WriteNode itself keeps feeding: member and item values go
 * through WriteValue, which either writes a record in place or queues the node and leaves a
 * reference. All ids come from one shared counter, so the order of calls to ReferenceId and
 * ValueTypeId decides the bytes as much as the order of writes does.
 */
#include "engine/serial/NrbfWriter.h"

#include <cassert>
#include <cstring>

namespace ho {
namespace {

// Negative, so ReferenceId skips the node table for it, and different from the -1 that
// previousKey_ starts with, so the library is never mistaken for the key met last.
constexpr int64_t LIBRARY_KEY = -2;

// Holds the state of a single Run: the counter, the id tables and the queue are not reset, and the
// buffer is moved out at the end. Graph and options are borrowed and must outlive it.
class Writer {
public:
    // Both id tables get their full size here and never grow, so the references that ReferenceId
    // and WriteObject take into them stay valid.
    Writer(const NrbfGraph& graph, const NrbfWriterOptions& options)
        : graph_(graph),
          options_(options),
          nodeIds_(graph.nodes.size(), 0),
          classFirstIds_(graph.classes.size(), 0) {}

    std::vector<uint8_t> Run() {
        out_.reserve(2048);
        bool isNew = false;
        // The header names the root's id, so the id, here 1, has to be taken before anything is
        // written.
        const int32_t rootId = ReferenceId(graph_.root, isNew);
        Byte(static_cast<uint8_t>(RecordType::SERIALIZED_STREAM_HEADER));
        Int32(rootId);
        Int32(-1);  // header id
        Int32(1);   // major version
        Int32(0);   // minor version
        queue_.push_back(graph_.root);
        // Loops by index because WriteNode appends to queue_ and may reallocate it, which would
        // invalidate iterators.
        for (size_t next = 0; next < queue_.size(); ++next) {
            const uint32_t node = queue_[next];
            WriteNode(node, nodeIds_[node]);
        }
        Byte(static_cast<uint8_t>(RecordType::MESSAGE_END));
        return std::move(out_);
    }

private:
    // With the counter at 5 this returns -5 and leaves 6. The previous key stays as it was, so an
    // inline structure does not break a run of references to one object.
    int32_t ValueTypeId() { return -(currentId_++); }

    // Returns the id for a key and sets isNew when the caller still has to write or queue it. Say
    // A has id 3 and B id 4: meeting A again returns 3 but uses up 5, so the next new object gets
    // 6. Meeting A twice in a row uses up nothing the second time.
    int32_t ReferenceId(int64_t key, bool& isNew) {
        if (key == previousKey_) {
            isNew = false;
            return previousId_;
        }
        const int32_t fresh = currentId_++;
        int32_t id = fresh;
        isNew = true;
        if (key >= 0) {
            int32_t& known = nodeIds_[static_cast<size_t>(key)];
            if (known != 0) {
                id = known;
                isNew = false;
            } else {
                known = fresh;
            }
        }
        previousKey_ = key;
        previousId_ = id;
        return id;
    }

    void Byte(uint8_t b) { out_.push_back(b); }
    // Copies the value in the host's byte order; the format is little-endian, so this relies on a
    // little-endian host.
    void Int32(int32_t v) {
        uint8_t bytes[4];
        std::memcpy(bytes, &v, 4);
        out_.insert(out_.end(), bytes, bytes + 4);
    }
    void Raw(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    // The byte length goes first, seven bits at a time from the low end, with the high bit set
    // while more follow: 300 becomes AC 02. The loop tests at its end so that empty text still
    // writes a single 0.
    void String(std::string_view text) {
        auto length = static_cast<uint32_t>(text.size());
        do {
            const uint8_t low = length & 0x7F;
            length >>= 7;
            Byte(length != 0 ? (low | 0x80) : low);
        } while (length != 0);
        Raw(text.data(), text.size());
    }
    // Writes the bare bytes with no type tag, so the reader must already know the type from class
    // metadata or from a tag written just before.
    void Primitive(const NrbfValue& value) {
        assert(value.kind == NrbfValueKind::PRIMITIVE && PrimitiveSize(value.primitive) > 0);
        Raw(&value.bits, PrimitiveSize(value.primitive));
    }

    // Must run before the first byte of a record that names the library, since it emits a whole
    // record of its own. Taking the id here, after the root's, makes the library 2 when the root
    // is an object.
    void EnsureLibrary() {
        if (libraryId_ != 0) {
            return;
        }
        bool isNew = false;
        libraryId_ = ReferenceId(LIBRARY_KEY, isNew);
        Byte(static_cast<uint8_t>(RecordType::BINARY_LIBRARY));
        Int32(libraryId_);
        String(options_.libraryName);
    }

    void TypeCode(const NrbfTypeInfo& type) { Byte(static_cast<uint8_t>(type.binaryType)); }
    // Writes only what the type code leaves open; the remaining kinds add nothing. The CLASS case
    // needs EnsureLibrary to have run, or the id written would be 0.
    void TypeDetail(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case BinaryType::PRIMITIVE:
            case BinaryType::PRIMITIVE_ARRAY:
                Byte(static_cast<uint8_t>(type.primitive));
                break;
            case BinaryType::SYSTEM_CLASS:
                String(type.className);
                break;
            case BinaryType::CLASS:
                String(type.className);
                Int32(libraryId_);
                break;
            default:
                break;
        }
    }

    // The caller picks the id: positive from ReferenceId, negative from ValueTypeId for a node
    // written inline.
    void WriteNode(uint32_t index, int32_t id) {
        const NrbfNode& node = graph_.nodes[index];
        switch (node.kind) {
            case NrbfNodeKind::OBJECT:
                WriteObject(node, id);
                return;
            case NrbfNodeKind::STRING:
                Byte(static_cast<uint8_t>(RecordType::BINARY_OBJECT_STRING));
                Int32(id);
                String(node.text);
                return;
            case NrbfNodeKind::PRIMITIVE_ARRAY:
                Byte(static_cast<uint8_t>(RecordType::ARRAY_SINGLE_PRIMITIVE));
                Int32(id);
                Int32(static_cast<int32_t>(node.length));
                Byte(static_cast<uint8_t>(node.elementType.primitive));
                assert(node.bytes.size() == node.length * size_t(PrimitiveSize(node.elementType.primitive)));
                Raw(node.bytes.data(), node.bytes.size());
                return;
            case NrbfNodeKind::STRING_ARRAY:
            case NrbfNodeKind::OBJECT_ARRAY:
                // The record type alone tells the reader the element type, so none is written,
                // unlike in the BINARY_ARRAY case.
                Byte(static_cast<uint8_t>(node.kind == NrbfNodeKind::STRING_ARRAY
                                              ? RecordType::ARRAY_SINGLE_STRING
                                              : RecordType::ARRAY_SINGLE_OBJECT));
                Int32(id);
                Int32(static_cast<int32_t>(node.length));
                WriteItems(node.values);
                return;
            case NrbfNodeKind::BINARY_ARRAY:
                if (node.elementType.binaryType == BinaryType::CLASS) {
                    EnsureLibrary();
                }
                Byte(static_cast<uint8_t>(RecordType::BINARY_ARRAY));
                Int32(id);
                Byte(0);   // single-dimension array
                Int32(1);  // rank
                Int32(static_cast<int32_t>(node.length));
                TypeCode(node.elementType);
                TypeDetail(node.elementType);
                WriteItems(node.values);
                return;
        }
    }

    void WriteObject(const NrbfNode& node, int32_t id) {
        const NrbfClass& cls = graph_.ClassOf(node);
        assert(cls.members.size() == node.values.size());
        // Zero means the class has no metadata in the stream yet. An inline structure stores its
        // negative id here, which still counts as set.
        int32_t& firstId = classFirstIds_[node.classIndex];
        if (firstId == 0) {
            EnsureLibrary();
            Byte(static_cast<uint8_t>(RecordType::CLASS_WITH_MEMBERS_AND_TYPES));
            Int32(id);
            String(cls.name);
            Int32(static_cast<int32_t>(cls.members.size()));
            // Three passes, because the format wants all names, then all type codes, then all
            // details, not one member at a time.
            for (const NrbfMember& member : cls.members) {
                String(member.name);
            }
            for (const NrbfMember& member : cls.members) {
                TypeCode(member.type);
            }
            for (const NrbfMember& member : cls.members) {
                TypeDetail(member.type);
            }
            Int32(libraryId_);
            firstId = id;
        } else {
            Byte(static_cast<uint8_t>(RecordType::CLASS_WITH_ID));
            Int32(id);
            Int32(firstId);
        }
        for (size_t i = 0; i < node.values.size(); ++i) {
            // The metadata already gave this member's primitive type, so the value goes out bare;
            // WriteValue would add a record type and a type tag.
            if (cls.members[i].type.binaryType == BinaryType::PRIMITIVE) {
                Primitive(node.values[i]);
            } else {
                WriteValue(node.values[i]);
            }
        }
    }

    // Array nulls never get here, since WriteItems gathers them first; a null seen here belongs to
    // a member.
    void WriteValue(const NrbfValue& value) {
        switch (value.kind) {
            case NrbfValueKind::NULL_VALUE:
            case NrbfValueKind::NULL_RUN:
                Byte(static_cast<uint8_t>(RecordType::OBJECT_NULL));
                return;
            case NrbfValueKind::PRIMITIVE:
                Byte(static_cast<uint8_t>(RecordType::MEMBER_PRIMITIVE_TYPED));
                Byte(static_cast<uint8_t>(value.primitive));
                Primitive(value);
                return;
            case NrbfValueKind::NODE:
                break;
        }
        const NrbfNode& node = graph_.nodes[value.index];
        bool isNew = false;
        if (node.kind == NrbfNodeKind::STRING) {
            const int32_t id = ReferenceId(value.index, isNew);
            if (isNew) {
                // Written at once rather than queued, so the text sits where it is first used.
                WriteNode(value.index, id);
            } else {
                MemberReference(id);
            }
        } else if (node.valueType) {
            // Structures have no identity: each occurrence takes a new id and is written out in
            // full, without consulting the id table.
            WriteNode(value.index, ValueTypeId());
        } else {
            const int32_t id = ReferenceId(value.index, isNew);
            if (isNew) {
                // Queued only on the first meeting, so each object is written once and cycles end.
                // The reference below may therefore precede the record it points to.
                queue_.push_back(value.index);
            }
            MemberReference(id);
        }
    }

    void MemberReference(int32_t id) {
        Byte(static_cast<uint8_t>(RecordType::MEMBER_REFERENCE));
        Int32(id);
    }

    // Adjacent nulls and null runs merge into one count: a null followed by a run of 3 becomes one
    // record for 4. The count is flushed before each real value to keep positions right, and once
    // more for nulls at the end.
    void WriteItems(const std::vector<NrbfValue>& values) {
        uint32_t nulls = 0;
        for (const NrbfValue& value : values) {
            if (value.kind == NrbfValueKind::NULL_VALUE) {
                ++nulls;
            } else if (value.kind == NrbfValueKind::NULL_RUN) {
                nulls += value.index;
            } else {
                FlushNulls(nulls);
                WriteValue(value);
            }
        }
        FlushNulls(nulls);
    }

    // Zero writes nothing. 255 is the largest count that fits the one-byte form; 256 needs the
    // four-byte one. Resetting the caller's count starts the next run.
    void FlushNulls(uint32_t& nulls) {
        if (nulls == 1) {
            Byte(static_cast<uint8_t>(RecordType::OBJECT_NULL));
        } else if (nulls > 1 && nulls < 256) {
            Byte(static_cast<uint8_t>(RecordType::OBJECT_NULL_MULTIPLE_256));
            Byte(static_cast<uint8_t>(nulls));
        } else if (nulls >= 256) {
            Byte(static_cast<uint8_t>(RecordType::OBJECT_NULL_MULTIPLE));
            Int32(static_cast<int32_t>(nulls));
        }
        nulls = 0;
    }

    const NrbfGraph& graph_;
    const NrbfWriterOptions& options_;
    std::vector<uint8_t> out_;
    std::vector<int32_t> nodeIds_;        // 0: not met yet
    std::vector<int32_t> classFirstIds_;  // id of the object that carried the class's metadata
    std::vector<uint32_t> queue_;         // objects referenced and waiting to be written
    // Starts at 1 because 0 marks an unset id in the tables and in libraryId_.
    int32_t currentId_ = 1;
    int64_t previousKey_ = -1;
    int32_t previousId_ = 0;
    int32_t libraryId_ = 0;
};

}  // namespace

std::vector<uint8_t> WriteNrbf(const NrbfGraph& graph, const NrbfWriterOptions& options) {
    return Writer(graph, options).Run();
}

}  // namespace ho
