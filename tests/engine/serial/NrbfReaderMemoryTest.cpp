// What the reader holds for hostile inputs, measured by counting every allocation of this
// program (its own test binary, since it replaces the global operator new).
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/NrbfBytes.h"

namespace {

size_t liveBytes = 0;
size_t peakBytes = 0;

}  // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    liveBytes += malloc_usable_size(p);
    peakBytes = std::max(peakBytes, liveBytes);
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        liveBytes -= malloc_usable_size(p);
        std::free(p);
    }
}

void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace ho {
namespace {

using test::Bytes;
using test::NrbfBytes;

// The most the reader held at once while reading `bytes`, graph included.
size_t PeakWhileReading(const Bytes& bytes) {
    const size_t before = liveBytes;
    peakBytes = liveBytes;
    {
        const Result<NrbfGraph> graph = ReadNrbf(bytes);
        EXPECT_TRUE(graph.IsOk()) << graph.Failure().ToString();
    }
    return peakBytes - before;
}

constexpr int N = 20000;

// Byte sequences read best laid out record by record.
// clang-format off
struct MemoryCase {
    const char* name;
    Bytes bytes;
};

std::vector<MemoryCase> HostileShapes() {
    NrbfBytes strings, nulls, references, booleans, members, objects;
    strings.Header().Byte(16).Int32(1).Int32(N);
    nulls.Header().Byte(16).Int32(1).Int32(N * 3);
    references.Header().Byte(16).Int32(1).Int32(N + 1).Byte(6).Int32(2).String("");
    booleans.Header().Byte(16).Int32(1).Int32(N * 3);
    for (int i = 0; i < N; ++i) {
        strings.Byte(6).Int32(i + 2).String("");
        references.Reference(2);
    }
    for (int i = 0; i < N * 3; ++i) {
        nulls.Byte(10);
    }
    for (int i = 0; i < N * 3; ++i) {
        booleans.Byte(8).Byte(1).Byte(1);
    }
    // Classes of 1000 untyped members with one-byte names, one object each.
    members.Header().Byte(16).Int32(1).Int32(50).Library(2);
    for (int c = 0; c < 50; ++c) {
        members.Byte(3).Int32(c + 3).String("C" + std::to_string(c)).Int32(1000);
        for (int m = 0; m < 1000; ++m) {
            members.String(std::to_string(m));
        }
        members.Int32(2);
        for (int m = 0; m < 1000; ++m) {
            members.Byte(10);
        }
    }
    // Empty objects reusing one class.
    objects.Header().Byte(16).Int32(1).Int32(N).Library(2).Byte(5).Int32(3).String("E").Int32(0).Int32(2);
    for (int i = 1; i < N; ++i) {
        objects.Byte(1).Int32(i + 3).Int32(3);
    }
    return {{"EmptyStrings", strings.End()},       {"SingleNulls", nulls.End()},
            {"References", references.End()},     {"TypedBooleans", booleans.End()},
            {"ManyMembers", members.End()},        {"EmptyObjects", objects.End()}};
}
// clang-format on

// The promise NrbfReader.h makes. Each shape packs as many records of one kind into the bytes
// as the format allows; a node list that grows by doubling, or nulls kept one by one, would
// break it.
TEST(NrbfReaderMemory, HoldsASmallMultipleOfTheInput) {
    for (const MemoryCase& c : HostileShapes()) {
        const size_t peak = PeakWhileReading(c.bytes);
        EXPECT_LE(peak, NRBF_MEMORY_PER_INPUT_BYTE * c.bytes.size() + NRBF_MEMORY_BASE)
            << c.name << ": " << c.bytes.size() << " bytes read holding " << peak;
    }
}

}  // namespace
}  // namespace ho
