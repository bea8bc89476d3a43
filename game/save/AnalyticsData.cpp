/*
 * Passes the play statistics to the shared record codec, which walks VisitMembers to write and
 * read the bytes.
 */
#include "game/save/AnalyticsData.h"

#include "game/save/RecordCodec.h"

namespace ho {

std::vector<uint8_t> EncodeAnalyticsData(const AnalyticsData& record, const NrbfWriterOptions& options) {
    return EncodeRecord(record, options);
}

Result<AnalyticsData> DecodeAnalyticsData(std::span<const uint8_t> bytes) {
    return DecodeRecord<AnalyticsData>(bytes);
}

}  // namespace ho
