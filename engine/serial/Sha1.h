#pragma once
// SHA-1 through OpenSSL's EVP interface (the digest of data.dat kept in check.dat).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/serial/Result.h"

namespace ho {

using Sha1Digest = std::array<uint8_t, 20>;

// Fails only when OpenSSL cannot run the digest at all (out of memory, a provider missing).
Result<Sha1Digest> Sha1(std::span<const uint8_t> bytes);

std::string ToHex(std::span<const uint8_t> bytes);

}  // namespace ho
