/*
 * Turns code points into textured glyphs. GetGlyph looks in a cache and, on a miss, has
 * stb_truetype rasterise the glyph, packs the coverage into shelves of one atlas and remembers
 * where it went. When no room is left the whole atlas and glyph cache are dropped, so texture
 * coordinates handed out earlier are stale once generation() has changed. Load must read the
 * file's bytes before stb's info is set up on them, and creates the atlas before a glyph can be
 * asked for.
 */
#include "engine/ui/Font.h"

// libstb already holds the implementation: only the declarations are wanted here.
#include <stb_truetype.h>

#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace ho {

struct Font::Impl {
    std::string path;
    std::vector<unsigned char> data;  // stb reads the file in place: it must outlive `info`
    stbtt_fontinfo info{};
    std::unordered_map<uint64_t, Glyph> glyphs;  // key: pixel size << 21 | code point
    std::unordered_map<uint64_t, int> kerning;   // key: left glyph << 32 | right glyph, font units
    TextureRef atlas;
    uint64_t generation = 1;
    int penX = 1, penY = 1, shelfHeight = 0;  // shelf packing, one texel of padding around each

    // Pixels per font unit: at size 16, a font with 2048 units to the em gives 16 / 2048, so an
    // advance of 1024 units becomes 8 pixels.
    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }

    // Pixels, glyph cache and pen are reset together, since a cached glyph would otherwise point
    // at texels that get reused. Kerning stays: it holds no atlas coordinates.
    void ClearAtlas() {
        Texture2D& t = *atlas;
        // White under zero alpha, so filtering at glyph edges never blends toward black.
        for (size_t i = 0; i < t.pixels.size(); i += 4) {
            t.pixels[i] = t.pixels[i + 1] = t.pixels[i + 2] = 255;
            t.pixels[i + 3] = 0;
        }
        glyphs.clear();
        penX = penY = 1;
        shelfHeight = 0;
        ++generation;
        ++t.version;
    }

    // Finds room for a w x h bitmap; false when the atlas is full.
    bool Reserve(int w, int h, int& x, int& y) {
        // The width is not tested again after the pen wraps to a new shelf, so a bitmap too wide
        // for an empty atlas has to be refused here. The largest side that fits is 1022, leaving
        // one texel on each side.
        if (w + 2 > ATLAS_SIZE || h + 2 > ATLAS_SIZE)
            return false;
        // Starts a new shelf below the tallest bitmap of this one. With penX at 1000, a bitmap 30
        // wide would need 1031 texels, so it goes to x = 1 on the next shelf.
        if (penX + w + 1 > ATLAS_SIZE) {
            penX = 1;
            penY += shelfHeight + 1;
            shelfHeight = 0;
        }
        // The pen may already have moved to the new shelf when this fails; Rasterise answers a
        // failure with ClearAtlas, which resets it.
        if (penY + h + 1 > ATLAS_SIZE)
            return false;
        x = penX;
        y = penY;
        penX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    Glyph Rasterise(char32_t codePoint, int pixelSize) {
        Glyph g;
        g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
        float scale = Scale(pixelSize);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
        g.advance = advance * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, g.index, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        // Blanks such as the space have an empty box: they keep their index and advance but take
        // no atlas room.
        if (w <= 0 || h <= 0)
            return g;
        int ax = 0, ay = 0;
        if (!Reserve(w, h, ax, ay)) {
            ClearAtlas();
            if (!Reserve(w, h, ax, ay))
                return g;  // cannot happen below MAX_PIXEL_SIZE
        }
        std::vector<unsigned char> coverage(static_cast<size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&info, coverage.data(), w, h, w, scale, scale, g.index);
        Texture2D& t = *atlas;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                unsigned char a = coverage[static_cast<size_t>(row) * w + col];
                // Writes alpha only, leaving the white that ClearAtlas put in the colour channels.
                // With ax = ay = 1, the first texel's alpha is byte (1 * 1024 + 1) * 4 + 3 = 4103.
                t.pixels[(static_cast<size_t>(ay + row) * t.width + ax + col) * 4 + 3] = a;
                g.ink = g.ink || a > 0;
            }
        ++t.version;
        // stb measures the box from the baseline with y down, so y0 is negative for a glyph that
        // rises above it.
        g.offset = {static_cast<float>(x0), static_cast<float>(y0)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.uvMin = Vector2{ax, ay} / static_cast<float>(ATLAS_SIZE);
        g.uvMax = Vector2{ax + w, ay + h} / static_cast<float>(ATLAS_SIZE);
        return g;
    }
};

namespace {
// Applied by glyphs, kerning and line metrics alike, so they agree on the size used; a request for
// 300 gets 256 from all three.
int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, Font::MAX_PIXEL_SIZE);
}
}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because destroying the unique_ptr needs its full type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("font {} cannot be read", path);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // stb trusts the offsets inside the file; check the header it reads first at least.
    int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->data.data(), 0) : -1;
    // Files under 12 bytes and files whose header stb does not recognise both arrive as -1, so
    // InitFont is not run on them.
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        Log::Error("font {} is not a TrueType font", path);
        return nullptr;
    }
    impl->atlas = std::make_shared<Texture2D>(ATLAS_SIZE, ATLAS_SIZE, "glyphs of " + path);
    impl->atlas->repeat = false;
    impl->atlas->mipmaps = false;
    impl->ClearAtlas();
    // The constructor is private, which make_shared could not reach.
    return std::shared_ptr<Font>(new Font(std::move(impl)));
}

const std::vector<std::string>& Font::SystemFontPaths() {
    static const std::vector<std::string> paths = {
        DEFAULT_PATH,
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",  // Fedora
        "/usr/share/fonts/TTF/DejaVuSans.ttf",                // Arch
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/liberation-sans/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
        "/usr/share/fonts/noto/NotoSans-Regular.ttf",
    };
    return paths;
}

std::shared_ptr<Font> Font::LoadFirstOf(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        std::error_code error;
        // The error_code overload returns false instead of throwing when a path cannot be
        // examined, so the search goes on.
        if (!std::filesystem::is_regular_file(path, error))
            continue;
        std::shared_ptr<Font> font = Load(path);
        if (font && font->HasGlyph(U'Ж'))
            return font;
        if (font)
            Log::Warn("font {} has no Cyrillic letters", path);
    }
    Log::Error("no font with Latin and Cyrillic letters in {}: texts are not drawn", fmt::join(paths, ", "));
    return nullptr;
}

const std::shared_ptr<Font>& Font::Default() {
    // A failed search is kept as well: null is returned from then on without looking at the disk
    // again.
    static const std::shared_ptr<Font> font = LoadFirstOf(SystemFontPaths());
    return font;
}

Font::Glyph Font::GetGlyph(char32_t codePoint, int pixelSize) {
    pixelSize = ClampSize(pixelSize);
    // 21 bits hold code points up to 0x10FFFF, so sizes cannot collide with them: 'A' (65) at size
    // 16 gives 16 * 2097152 + 65 = 33554497.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 21) | (codePoint & 0x1FFFFF);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end())
        return it->second;
    // Rasterise may empty the glyph map, so the new glyph is added only afterwards; added earlier,
    // it would be lost.
    Glyph g = impl_->Rasterise(codePoint, pixelSize);
    impl_->glyphs.emplace(key, g);
    return g;
}

float Font::Kerning(int left, int right, int pixelSize) {
    // Going through uint32_t keeps a negative index from spreading its sign bits over the other
    // half of the key.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto it = impl_->kerning.find(key);
    if (it == impl_->kerning.end())
        it = impl_->kerning.emplace(key, stbtt_GetGlyphKernAdvance(&impl_->info, left, right)).first;
    // The cached advance is in font units, so one entry per pair serves all pixel sizes.
    return it->second * impl_->Scale(ClampSize(pixelSize));
}

Font::Metrics Font::LineMetrics(int pixelSize) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    float scale = impl_->Scale(ClampSize(pixelSize));
    return {ascent * scale, descent * scale, gap * scale};
}

bool Font::HasGlyph(char32_t codePoint) const {
    return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codePoint)) != 0;
}

// The texture object stays the same when the atlas is cleared; its pixels are rewritten in place.
const TextureRef& Font::atlas() const {
    return impl_->atlas;
}
uint64_t Font::generation() const {
    return impl_->generation;
}
const std::string& Font::path() const {
    return impl_->path;
}

}  // namespace ho
