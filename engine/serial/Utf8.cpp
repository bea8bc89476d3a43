/*
 * One strict decoder judges a single sequence, and both the validity scan and the repair function
 * step through text with it, so they agree on what is valid.
 */
#include "engine/serial/Utf8.h"

namespace ho {

// The lead byte gives the length and the smallest code point that needs it. E2 82 AC decodes to
// U+20AC. On a 0 return codePoint may hold a partial value and must not be used.
size_t DecodeUtf8Sequence(std::string_view text, uint32_t& codePoint) {
    if (text.empty()) {
        return 0;
    }
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    size_t length = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes
    // require.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

size_t FirstInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        // ASCII runs dominate save strings; skip them without the full decode.
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        uint32_t codePoint = 0;
        const size_t length = DecodeUtf8Sequence(text.substr(i), codePoint);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return text.size();
}

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = DecodeUtf8Sequence(text.substr(i), codePoint);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Skips one byte only, so valid text right after a broken sequence survives: E2 82 41
            // becomes two replacement characters and "A".
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace ho
