/*
 * Hands the managers record to the shared codec, which also encodes and decodes the three nested
 * records, absent ones as null.
 */
#include "game/save/ManagersSaveData.h"

#include "game/save/RecordCodec.h"

namespace ho {

std::vector<uint8_t> EncodeManagersSaveData(const ManagersSaveData& record,
                                            const NrbfWriterOptions& options) {
    return EncodeRecord(record, options);
}

Result<ManagersSaveData> DecodeManagersSaveData(std::span<const uint8_t> bytes) {
    return DecodeRecord<ManagersSaveData>(bytes);
}

}  // namespace ho
