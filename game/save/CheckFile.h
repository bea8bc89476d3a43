#pragma once
// check.dat: the 20 bytes of the SHA-1 digest of data.dat's complete contents, nothing else.
#include <cstdint>
#include <span>

#include "engine/serial/Result.h"
#include "engine/serial/Sha1.h"

namespace ho {

Result<Sha1Digest> CheckFileContents(std::span<const uint8_t> dataBytes);

// Compares every byte of check.dat with the digest: a check that only compares text decoded
// from the bytes would let some damaged digests pass.
Result<void> VerifyCheckFile(std::span<const uint8_t> dataBytes, std::span<const uint8_t> checkBytes);

}  // namespace ho
