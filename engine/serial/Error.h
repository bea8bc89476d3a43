#pragma once
// The error value every serial operation returns instead of throwing: what went wrong and,
// for problems inside a byte sequence, where.
#include <cstdint>
#include <optional>
#include <string>

namespace ho {

enum class ErrorKind : uint8_t {
    INVALID_DATA,  // the bytes (or JSON) do not hold a valid record
    NOT_FOUND,     // the file does not exist (a first start, not damage)
    IO,            // the system refused a read, write, sync or rename
};

struct Error {
    ErrorKind kind = ErrorKind::INVALID_DATA;
    std::string message;
    std::optional<uint64_t> offset;  // byte offset in the input the message is about

    // "offset 0x2c3 (707): message", or just the message when there is no offset.
    std::string ToString() const;
};

Error InvalidData(uint64_t offset, std::string message);

}  // namespace ho
