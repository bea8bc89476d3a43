/*
 * Ties the player record to the codec templates, so callers of these two functions need not
 * include RecordCodec.h.
 */
#include "game/save/PlayerSaveData.h"

#include "game/save/RecordCodec.h"

namespace ho {

std::vector<uint8_t> EncodePlayerSaveData(const PlayerSaveData& record, const NrbfWriterOptions& options) {
    return EncodeRecord(record, options);
}

Result<PlayerSaveData> DecodePlayerSaveData(std::span<const uint8_t> bytes) {
    return DecodeRecord<PlayerSaveData>(bytes);
}

}  // namespace ho
