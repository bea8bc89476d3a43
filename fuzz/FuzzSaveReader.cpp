// Feeds arbitrary bytes to the MS-NRBF reader and the three record decoders. Besides crashes,
// leaks and undefined behaviour (the sanitizers), it checks two promises: an error's offset
// lies within the input, and whatever decodes writes back to bytes that decode to the same
// record.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/serial/NrbfReader.h"
#include "game/save/AnalyticsData.h"
#include "game/save/ManagersSaveData.h"
#include "game/save/PlayerSaveData.h"
#include "game/save/RecordCodec.h"

namespace {

template <class R>
void CheckRecord(const ho::NrbfGraph& graph, size_t size) {
    ho::Result<R> record = ho::DecodeRecord<R>(graph, size);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    ho::Result<ho::NrbfGraph> graph = ho::ReadNrbf(input);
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
