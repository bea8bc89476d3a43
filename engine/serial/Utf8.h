#pragma once
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF): what .NET writes,
// since it encodes a lone surrogate as U+FFFD.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ho {

// Length of the valid sequence starting at text[0] and its code point, or 0 when invalid.
size_t DecodeUtf8Sequence(std::string_view text, uint32_t& codePoint);

// Offset of the first invalid byte, or text.size() when the whole text is valid.
size_t FirstInvalidUtf8(std::string_view text);

// The text with every invalid sequence replaced by U+FFFD, so a writer never produces a string
// its own reader would refuse.
std::string ToValidUtf8(std::string_view text);

}  // namespace ho
