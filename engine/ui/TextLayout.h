#pragma once
// Lays a UTF-8 string out in a box: glyphs from a Font, line breaks at "\n", wrapping at
// spaces (a word longer than the box breaks between letters), kerning, and alignment of
// each line and of the block. Works in pixels, y down from the box's top left corner.
// Invalid UTF-8 shows as U+FFFD. Buffers are kept between builds, so laying out the same
// texts every frame does not allocate.
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace ho {

enum class TextAnchor {
    UPPER_LEFT,
    UPPER_CENTER,
    UPPER_RIGHT,
    MIDDLE_LEFT,
    MIDDLE_CENTER,
    MIDDLE_RIGHT,
    LOWER_LEFT,
    LOWER_CENTER,
    LOWER_RIGHT
};

struct TextSettings {
    int pixelSize = 14;  // em size, pixels
    Vector2 box{0.0f};   // pixels; lines align in it and wrap at its width
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool wrap = true;          // break lines at spaces to fit the box's width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    Vector2 min;  // pixels from the box's top left, y down
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
};

class TextLayout {
public:
    void Build(Font& font, std::string_view text, const TextSettings& settings);

    // Glyphs with ink, in reading order (blanks take room but have no entry).
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // Width of the longest line and height of the block, pixels.
    Vector2 size() const { return size_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Characters the font has no glyph for (drawn as its "missing" box).
    int missingGlyphs() const { return missing_; }

private:
    struct Line {
        size_t begin, end;  // code point range, trailing blanks excluded
        float width;
    };
    void Decode(std::string_view text);
    void BreakLines(Font& font, const TextSettings& s);
    void PushLine(size_t begin, size_t end, float width);

    std::vector<char32_t> codePoints_;
    std::vector<Font::Glyph> shapes_;  // one per code point
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    Vector2 size_{0.0f};
    int missing_ = 0;
};

}  // namespace ho
