/*
 * Builds errors for bad input bytes and renders an error as text, with its byte offset in front if
 * it has one.
 */
#include "engine/serial/Error.h"

#include <fmt/format.h>

namespace ho {

std::string Error::ToString() const {
    if (!offset) {
        return message;
    }
    return fmt::format("offset {:#x} ({}): {}", *offset, *offset, message);
}

Error InvalidData(uint64_t offset, std::string message) {
    return Error{ErrorKind::INVALID_DATA, std::move(message), offset};
}

}  // namespace ho
