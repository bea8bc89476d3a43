/*
 * Computes a digest in one OpenSSL call, reporting failure as an Error, and formats bytes as
 * lowercase hex.
 */
#include "engine/serial/Sha1.h"

#include <openssl/evp.h>

namespace ho {

Result<Sha1Digest> Sha1(std::span<const uint8_t> bytes) {
    Sha1Digest digest{};
    unsigned int size = 0;
    // EVP_Digest returns 1 on success; the size must also fill the array exactly.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1 ||
        size != digest.size()) {
        return Error{ErrorKind::IO, "OpenSSL could not compute a SHA-1 digest", std::nullopt};
    }
    return digest;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        // High half first, so 0x0A gives "0a".
        out += DIGITS[b >> 4];
        out += DIGITS[b & 0x0F];
    }
    return out;
}

}  // namespace ho
