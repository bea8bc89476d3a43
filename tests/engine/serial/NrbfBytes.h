/*
 * The builder checks nothing, so it can write broken sequences as easily as valid ones. Numbers
 * are copied in the machine's own byte order, which matches the format's little-endian order only
 * on little-endian machines.
 */
#pragma once
// Test helpers: fixture files and a small builder for hand-made MS-NRBF byte sequences.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace ho::test {

using Bytes = std::vector<uint8_t>;

inline std::string FixturePath(std::string_view name) {
    return std::string(HOLLOWOAK_SOURCE_DIR) + "/tests/engine/serial/fixtures/" + std::string(name);
}

inline Bytes ReadFixture(std::string_view name) {
    // A file that cannot be opened gives empty bytes, not an error, so a caller should check for
    // that. Binary mode keeps line-end bytes unchanged.
    std::ifstream in(FixturePath(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFixtureText(std::string_view name) {
    const Bytes bytes = ReadFixture(name);
    return std::string(bytes.begin(), bytes.end());
}

// Appends wire values; every method returns *this so a record reads as one expression.
class NrbfBytes {
public:
    NrbfBytes& Byte(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    NrbfBytes& Int32(int32_t v) {
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        bytes_.insert(bytes_.end(), raw, raw + 4);
        return *this;
    }
    NrbfBytes& Int64(int64_t v) {
        uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        bytes_.insert(bytes_.end(), raw, raw + 8);
        return *this;
    }
    NrbfBytes& Single(float v) {
        uint8_t raw[4];
        std::memcpy(raw, &v, 4);
        bytes_.insert(bytes_.end(), raw, raw + 4);
        return *this;
    }
    // A length-prefixed string; `length` overrides the prefix to make broken ones.
    NrbfBytes& String(std::string_view text, int64_t length = -1) {
        // The length goes out in groups of 7 bits, lowest first, with the high bit set while more
        // follow: 100 is the single byte 64 hex, and 300 is AC 02. The loop runs at least once, so
        // an empty string still gets its 0 byte.
        uint64_t n = length < 0 ? text.size() : static_cast<uint64_t>(length);
        do {
            const uint8_t low = n & 0x7F;
            n >>= 7;
            Byte(n != 0 ? (low | 0x80) : low);
        } while (n != 0);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    NrbfBytes& Raw(const Bytes& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // Always 17 bytes, one for the record type and four for each number, so the first record after
    // it starts at offset 17.
    NrbfBytes& Header(int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    NrbfBytes& Library(int32_t id = 2, std::string_view name = "Lib") {
        return Byte(12).Int32(id).String(name);
    }
    NrbfBytes& Reference(int32_t id) { return Byte(9).Int32(id); }
    NrbfBytes& End() { return Byte(11); }

    const Bytes& bytes() const { return bytes_; }
    // Lets a finished chain be passed or assigned as Bytes. It refers into the builder, so copy it
    // if the builder is a temporary.
    operator const Bytes&() const { return bytes_; }

private:
    Bytes bytes_;
};

// The bytes with [at, at + count) replaced by `with`.
inline Bytes Splice(const Bytes& bytes, size_t at, size_t count, const Bytes& with) {
    // Needs at + count within bytes. {1, 2, 3, 4} with at 1, count 2 and {9} gives {1, 9, 4}; a
    // count of 0 inserts, and an empty `with` deletes.
    Bytes out(bytes.begin(), bytes.begin() + at);
    out.insert(out.end(), with.begin(), with.end());
    out.insert(out.end(), bytes.begin() + at + count, bytes.end());
    return out;
}

}  // namespace ho::test
