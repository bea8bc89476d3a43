/*
 * Computes the SHA-1 digest of the data file and checks a stored digest against a freshly computed
 * one. A failure of the hash itself is passed on before anything is compared.
 */
#include "game/save/CheckFile.h"

#include <fmt/format.h>

#include <algorithm>

namespace ho {

Result<Sha1Digest> CheckFileContents(std::span<const uint8_t> dataBytes) {
    return Sha1(dataBytes);
}

Result<void> VerifyCheckFile(std::span<const uint8_t> dataBytes, std::span<const uint8_t> checkBytes) {
    const Result<Sha1Digest> digest = Sha1(dataBytes);
    if (!digest) {
        return digest.Failure();
    }
    // Sizes must agree first, because std::mismatch below reads checkBytes for the digest's full
    // length.
    if (checkBytes.size() != digest.Value().size()) {
        return InvalidData(0, fmt::format("holds {} bytes; a SHA-1 digest has {}", checkBytes.size(),
                                          digest.Value().size()));
    }
    const auto [mine, theirs] =
        std::mismatch(digest.Value().begin(), digest.Value().end(), checkBytes.begin());
    if (mine != digest.Value().end()) {
        // The reported offset is the first differing byte: if bytes 0 to 6 agree and byte 7
        // differs, it is 7.
        return InvalidData(static_cast<uint64_t>(mine - digest.Value().begin()),
                           fmt::format("digest {} does not match the SHA-1 of the data file, {}",
                                       ToHex(checkBytes), ToHex(digest.Value())));
    }
    return {};
}

}  // namespace ho
