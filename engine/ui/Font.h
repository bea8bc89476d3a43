#pragma once
// A TrueType font and the glyphs rasterised from it so far. Glyphs are rasterised on first
// use, per pixel size, into one atlas texture (white, with coverage in alpha) that every
// Text using the font draws from.
//
// When the atlas is full it is cleared and refilled from then on; `generation()` grows so
// that layouts holding atlas coordinates know to lay out again. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace ho {

class Font {
public:
    static constexpr const char* DEFAULT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Where the common distributions keep sans fonts with Latin and Cyrillic, DEFAULT_PATH
    // (Debian's) first.
    static const std::vector<std::string>& SystemFontPaths();
    static constexpr int MAX_PIXEL_SIZE = 256;  // larger sizes are drawn at this one
    static constexpr int ATLAS_SIZE = 1024;     // texels per side

    struct Glyph {
        int index = 0;         // glyph index in the font; 0 is the font's "missing" box
        float advance = 0.0f;  // pen advance, pixels
        Vector2 offset{0.0f};  // bitmap's top left from the pen on the baseline, pixels, y down
        Vector2 size{0.0f};    // bitmap size, pixels (zero for blanks)
        Vector2 uvMin{0.0f};   // bitmap in the atlas
        Vector2 uvMax{0.0f};
        bool ink = false;  // some pixel has coverage
    };
    struct Metrics {
        float ascent = 0.0f;   // pixels above the baseline
        float descent = 0.0f;  // pixels below it (negative)
        float lineGap = 0.0f;
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    // Reads a font file; null, with the reason logged, when it cannot be read or parsed.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The first of `paths` that exists, is a TrueType font and has Cyrillic letters; null,
    // with what was looked at logged, when none does.
    static std::shared_ptr<Font> LoadFirstOf(const std::vector<std::string>& paths);
    // LoadFirstOf(SystemFontPaths()), once per process.
    static const std::shared_ptr<Font>& Default();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // `pixelSize` is the em size in pixels, clamped to 1..MAX_PIXEL_SIZE.
    Glyph GetGlyph(char32_t codePoint, int pixelSize);
    float Kerning(int leftGlyph, int rightGlyph, int pixelSize);
    Metrics LineMetrics(int pixelSize) const;
    bool HasGlyph(char32_t codePoint) const;

    const TextureRef& atlas() const;
    uint64_t generation() const;
    const std::string& path() const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace ho
