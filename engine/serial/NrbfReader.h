#pragma once
// Reads one MS-NRBF object graph ([MS-NRBF] 2) into the neutral NrbfGraph. A save file is
// input from outside, so the reader instantiates nothing: it only builds plain records, checks
// every length against the bytes left and against NrbfLimits, and reports the first problem as
// an Error with its byte offset. It never throws, and what it holds at any moment stays within
// NRBF_MEMORY_PER_INPUT_BYTE times the input plus NRBF_MEMORY_BASE: nulls are kept as runs,
// shared objects are stored once, and the node list is sized once for the most nodes the
// input can hold.
//
// Accepted: any library name; class records with or without member types, or reusing earlier
// metadata by id (ClassWithId); values inline or by reference, in any order of definition;
// single nulls and null runs; MemberPrimitiveTyped values; strings; primitive, string, object
// and single-dimension binary arrays.
//
// Rejected, each with the offset and the reason: a missing header or end record, truncation,
// unknown record, member type or primitive codes, lengths beyond the limits or the bytes left,
// invalid UTF-8, duplicate object or library ids, member names that appear twice in a class, a
// value of another kind than its member or array declares (a string where a Boolean array is
// declared, an object in a string array), references to ids that are never defined, reference
// cycles (our records are trees), nesting deeper than the limit, Decimal values, multi-dimensional
// or offset arrays, and any byte after the end record: .NET's reader would leave such bytes unread,
// but a save is exactly one graph, so bytes after it mean the file was damaged or concatenated and
// we say so.
//
// Decisions about values, which stay faithful to the file (the game's load validates them):
// a Boolean byte other than 0 and 1 is kept as read here; typed records read any non-zero
// byte as true, as both .NET readers do. Enumerations are plain integers, so a value outside
// the enumeration's members is kept as it is.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/serial/NrbfGraph.h"
#include "engine/serial/Result.h"

namespace ho {

struct NrbfLimits {
    size_t maxInputBytes = 16u << 20;
    uint32_t maxStringBytes = 1u << 20;  // one string, class or member name, in UTF-8 bytes
    uint32_t maxArrayLength = 1u << 20;  // items of one array
    uint32_t maxMembers = 1024;          // members of one class
    uint32_t maxRecords = 1u << 16;
    uint32_t maxDepth = 32;  // records nested inline in records
};

// The bound on what reading holds (graph included), measured for the densest records the
// format allows by tests/engine/serial/NrbfReaderMemoryTest.cpp and enforced by the fuzzer.
inline constexpr size_t NRBF_MEMORY_PER_INPUT_BYTE = 64;
inline constexpr size_t NRBF_MEMORY_BASE = 256u << 10;

Result<NrbfGraph> ReadNrbf(std::span<const uint8_t> input, const NrbfLimits& limits = {});

}  // namespace ho
