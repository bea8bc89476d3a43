/*
 * Maps each CPU texture to a GL texture, keyed by address and checked against a weak pointer and a
 * version number. Get uploads when either check fails and otherwise only adjusts the top mip
 * level, falling back to a white pixel for null or malformed textures. It may bind a texture to
 * the active unit, so callers must bind what they draw with afterwards. A GL context has to be
 * current throughout, including in the destructor.
 */
#include "engine/render/internal/TextureCache.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ho {
namespace {

// GL's default minifying filter expects mipmaps, and a texture with a single level would be
// incomplete under it, hence the explicit filter.
GLuint Solid(uint32_t rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

}  // namespace

TextureCache::TextureCache() : white_(Solid(0xFFFFFFFFu)), clear_(Solid(0u)) {}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_)
        glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &clear_);
}

GLuint TextureCache::Get(const TextureRef& texture, int skipLevels) {
    if (!texture)
        return white_;
    Entry& entry = entries_[texture.get()];
    // The same address may now hold a new texture: the old one's weak pointer has expired.
    if (entry.id && entry.source.expired()) {
        glDeleteTextures(1, &entry.id);
        entry = Entry{};
    }
    if (!entry.id || entry.version != texture->version) {
        entry.source = texture;
        entry.version = texture->version;
        Upload(entry, *texture);
    }
    if (entry.broken)
        return white_;
    // A 64 x 64 texture with mipmaps has 7 levels, so a skip of 9 becomes 6, the single pixel.
    // Without mipmaps the result is always 0. The level belongs to the shared GL texture, so draw
    // with it before asking for another skip.
    int base = std::clamp(skipLevels, 0, entry.levels - 1);
    if (base != entry.baseLevel) {
        glBindTexture(GL_TEXTURE_2D, entry.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
        entry.baseLevel = base;
    }
    return entry.id;
}

void TextureCache::Upload(Entry& entry, const Texture2D& texture) {
    // Negative sizes count as zero, and the product is taken in size_t so that large sizes do not
    // overflow an int.
    const size_t expected = static_cast<size_t>(std::max(texture.width, 0)) * std::max(texture.height, 0) * 4;
    if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() != expected) {
        // While a texture has never been uploaded its id stays 0 and Get comes here on every
        // request; the flag keeps that to one warning.
        if (!entry.broken)
            Log::Warn("texture '{}' of {} x {} has {} bytes of pixels, needs {}: drawn plain", texture.name,
                      texture.width, texture.height, texture.pixels.size(), expected);
        entry.broken = true;
        return;
    }
    entry.broken = false;
    entry.transparent = false;
    for (size_t i = 3; i < texture.pixels.size() && !entry.transparent; i += 4)
        entry.transparent = texture.pixels[i] != 255;
    if (!entry.id)
        glGenTextures(1, &entry.id);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
    entry.levels = 1;
    if (texture.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        // Counts the halvings down to one pixel: 64 x 16 gives six, so seven levels.
        for (int size = std::max(texture.width, texture.height); size > 1; size /= 2)
            ++entry.levels;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, entry.levels - 1);
    // Mirrors the GL setting, so Get can tell whether its skip still has to be applied.
    entry.baseLevel = 0;
    GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    GLint mag = texture.filter ? GL_LINEAR : GL_NEAREST;
    // Bilinear within the nearest mip level: half the texel reads of trilinear, which a
    // software rasteriser pays for in every pixel; the low-poly art hides the level seams.
    GLint min =
        texture.mipmaps ? (texture.filter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

// Looks up without adding an entry. False for null, for a texture not yet requested through Get,
// and for a broken one, which is drawn as opaque white.
bool TextureCache::HasTransparency(const TextureRef& texture) const {
    auto it = texture ? entries_.find(texture.get()) : entries_.end();
    return it != entries_.end() && !it->second.broken && it->second.transparent;
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ho
