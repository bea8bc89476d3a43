#pragma once
// Writes an NrbfGraph as .NET's BinaryFormatter writes the same object graph, so that files
// written here load in .NET and the bytes equal BinaryFormatter's wherever the format allows
// only one form. What BinaryFormatter does, and this writer follows:
//  - ids come from one counter in the order objects are met: the root, then the library,
//    then each object when it is first referenced; a structure or enumeration takes the next
//    id negated and is written inline; meeting an object again still advances the counter,
//    except when it is the very object met last;
//  - the root is written first, then referenced objects (arrays, nested records) in the
//    order of their first reference; strings are written where first used and referenced by
//    id after that;
//  - the first object of a class carries its member names and types (ClassWithMembersAndTypes),
//    later ones reuse that metadata by id (ClassWithId);
//  - in arrays a single null is ObjectNull, a run of 2 to 255 is ObjectNullMultiple256, a
//    longer run ObjectNullMultiple.
// Every class is written in the one library named by the options. The graph must be well
// formed (as the record builders make it): node and class indices in range, values matching
// their members.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serial/NrbfGraph.h"

namespace ho {

// The name C# game builds give their script assembly by default, so peers built that way
// find our classes.
inline constexpr std::string_view DEFAULT_LIBRARY_NAME =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct NrbfWriterOptions {
    std::string libraryName{DEFAULT_LIBRARY_NAME};
};

std::vector<uint8_t> WriteNrbf(const NrbfGraph& graph, const NrbfWriterOptions& options = {});

}  // namespace ho
