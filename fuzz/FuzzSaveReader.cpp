// Feeds arbitrary bytes to the MS-NRBF reader and the three record decoders. Besides crashes,
// leaks and undefined behaviour (the sanitizers), it checks three promises: an error's offset
// lies within the input; reading and decoding never hold more memory than a small multiple
// of the input; and whatever decodes writes back to bytes that decode to the same record.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/serial/NrbfReader.h"
#include "game/save/AnalyticsData.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/RecordCodec.h"

namespace {

// Live heap bytes and their high-water mark, kept by the sanitizer's allocation hooks. Signed:
// blocks allocated before the hooks were installed are freed without having been counted.
// libFuzzer's own threads may allocate too, so the counter is atomic; the target runs on one.
std::atomic<int64_t> liveBytes = 0;
int64_t peakBytes = 0;

void OnMalloc(const volatile void*, size_t size) {
    const int64_t live = liveBytes.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) +
                         static_cast<int64_t>(size);
    peakBytes = std::max(peakBytes, live);
}

void OnFree(const volatile void* pointer) {
    const size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(pointer));
    liveBytes.fetch_sub(static_cast<int64_t>(size), std::memory_order_relaxed);
}

// What the reader, and then each decoder on its own, may hold for an input of `size` bytes.
constexpr auto MEMORY_PER_INPUT_BYTE = static_cast<int64_t>(ho::NRBF_MEMORY_PER_INPUT_BYTE);
constexpr auto MEMORY_BASE = static_cast<int64_t>(ho::NRBF_MEMORY_BASE);

// Runs `step` and aborts when the memory it held at its peak exceeds the bound.
template <class Step>
auto WithinMemoryBound(size_t size, const char* what, Step step) {
    const int64_t before = liveBytes.load(std::memory_order_relaxed);
    peakBytes = before;
    auto result = step();
    const int64_t used = peakBytes - before;
    if (used > MEMORY_BASE + MEMORY_PER_INPUT_BYTE * static_cast<int64_t>(size)) {
        std::fprintf(stderr, "%s held %lld bytes at its peak for an input of %zu bytes\n", what,
                     static_cast<long long>(used), size);
        std::abort();
    }
    return result;
}

template <class R>
void CheckRecord(const ho::NrbfGraph& graph, size_t size) {
    ho::Result<R> record =
        WithinMemoryBound(size, "decoding", [&] { return ho::DecodeRecord<R>(graph, size); });
    if (!record) {
        if (record.Failure().offset.value_or(0) > size) {
            std::abort();
        }
        return;
    }
    const std::vector<uint8_t> again = ho::EncodeRecord(record.Value());
    ho::Result<R> back = ho::DecodeRecord<R>(again);
    // Encoding is a function of the values, so equal records give equal bytes (NaN included).
    if (!back || ho::EncodeRecord(back.Value()) != again) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    ho::Result<ho::NrbfGraph> graph = WithinMemoryBound(size, "reading", [&] { return ho::ReadNrbf(input); });
    if (!graph) {
        if (graph.Failure().offset.value_or(0) > size) {
            std::abort();
        }
        return 0;
    }
    CheckRecord<ho::PlayerSaveData>(graph.Value(), size);
    CheckRecord<ho::ManagersSaveData>(graph.Value(), size);
    CheckRecord<ho::AnalyticsData>(graph.Value(), size);
    return 0;
}
