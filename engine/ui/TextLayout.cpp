#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace ho {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Length of the UTF-8 sequence at text[i] and its code point; 1 and U+FFFD when invalid
// (overlong forms, surrogates and values above U+10FFFF included).
size_t DecodeOne(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    out = REPLACEMENT;
    if (length == 0 || i + length > text.size())
        return 1;
    if (length == 1) {
        out = b;
        return 1;
    }
    char32_t c = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 1;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 1;
    out = c;
    return length;
}

}  // namespace

void TextLayout::Decode(std::string_view text) {
    codePoints_.clear();
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        i += DecodeOne(text, i, c);
        if (c != U'\r')
            codePoints_.push_back(c);  // "\r\n" is one break
    }
}

void TextLayout::PushLine(size_t begin, size_t end, float width) {
    // Trailing blanks count neither for alignment nor for the longest line.
    while (end > begin && IsBlank(codePoints_[end - 1])) {
        --end;
        width -= shapes_[end].advance;
    }
    lines_.push_back({begin, end, std::max(0.0f, width)});
}

void TextLayout::BreakLines(Font& font, const TextSettings& s) {
    lines_.clear();
    const bool wrap = s.wrap && s.box.x > 0.0f;
    const size_t n = codePoints_.size();
    size_t begin = 0;
    while (begin <= n) {
        float pen = 0.0f;
        float widthAtBlank = 0.0f;  // line width before the last blank seen
        size_t lastBlank = SIZE_MAX;
        size_t i = begin;
        bool broke = false;
        for (; i < n && codePoints_[i] != U'\n'; ++i) {
            const Font::Glyph& g = shapes_[i];
            float kern = i > begin ? font.Kerning(shapes_[i - 1].index, g.index, s.pixelSize) : 0.0f;
            if (IsBlank(codePoints_[i])) {
                widthAtBlank = pen;
                lastBlank = i;
            } else if (wrap && i > begin && pen + kern + g.advance > s.box.x) {
                if (lastBlank != SIZE_MAX && lastBlank > begin) {
                    PushLine(begin, lastBlank, widthAtBlank);
                    begin = lastBlank + 1;
                } else {
                    PushLine(begin, i, pen);
                    begin = i;
                }
                broke = true;
                break;
            }
            pen += kern + g.advance;
        }
        if (broke) {
            while (begin < n && IsBlank(codePoints_[begin]))
                ++begin;  // a wrapped line starts with ink
            continue;
        }
        PushLine(begin, i, pen);
        begin = i + 1;  // past the "\n" (or past the end, which ends the loop)
    }
}

void TextLayout::Build(Font& font, std::string_view text, const TextSettings& s) {
    Decode(text);
    // A full atlas is cleared while glyphs are fetched, which would leave earlier glyphs of
    // this text pointing into the old contents: fetch again then (once is enough, as the
    // cleared atlas has room for any one text).
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t generation = font.generation();
        shapes_.clear();
        missing_ = 0;
        for (char32_t c : codePoints_) {
            shapes_.push_back(font.GetGlyph(c, s.pixelSize));
            if (shapes_.back().index == 0 && c != U'\n' && !IsBlank(c))
                ++missing_;
        }
        if (font.generation() == generation)
            break;
    }
    BreakLines(font, s);

    const Font::Metrics m = font.LineMetrics(s.pixelSize);
    const float lineHeight = m.lineHeight() * s.lineSpacing;
    const float blockHeight =
        (static_cast<float>(lines_.size()) - 1.0f) * lineHeight + (m.ascent - m.descent);
    int column = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
    float top = row == 0 ? 0.0f : row == 1 ? (s.box.y - blockHeight) * 0.5f : s.box.y - blockHeight;

    glyphs_.clear();
    size_ = {0.0f, blockHeight};
    for (size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        size_.x = std::max(size_.x, line.width);
        float left = column == 0 ? 0.0f : column == 1 ? (s.box.x - line.width) * 0.5f : s.box.x - line.width;
        // Whole pixels for the pen, so glyph bitmaps land on texels and stay sharp.
        float baseline = std::round(top + m.ascent + static_cast<float>(l) * lineHeight);
        float pen = std::round(left);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph& g = shapes_[i];
            if (i > line.begin)
                pen += font.Kerning(shapes_[i - 1].index, g.index, s.pixelSize);
            if (g.ink) {
                Vector2 min{std::round(pen) + g.offset.x, baseline + g.offset.y};
                glyphs_.push_back({min, min + g.size, g.uvMin, g.uvMax});
            }
            pen += g.advance;
        }
    }
}

}  // namespace ho
