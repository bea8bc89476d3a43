#pragma once
// GPU copies of CPU textures, made on first use and refreshed when a texture's version
// changes. Entries whose texture has died are dropped by Prune. A texture that cannot be
// uploaded (pixels missing for its size) is reported once and drawn as the fallback.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace ho {

class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GL name for `texture` (null: `fallbackWhite`). `skipLevels` top mip levels are
    // left out for scene textures; the overlay asks with 0.
    GLuint Get(const TextureRef& texture, int skipLevels);
    // Whether the texture has any pixel that is not fully opaque (known once it is uploaded).
    bool HasTransparency(const TextureRef& texture) const;
    GLuint white() const { return white_; }
    GLuint clear() const { return clear_; }
    void Prune();

private:
    struct Entry {
        std::weak_ptr<Texture2D> source;
        GLuint id = 0;
        uint64_t version = 0;
        int levels = 1;
        int baseLevel = 0;
        bool broken = false;
        bool transparent = false;
    };
    void Upload(Entry& entry, const Texture2D& texture);

    std::unordered_map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0;  // drawn for a missing main texture
    GLuint clear_ = 0;  // drawn for a missing decal
};

}  // namespace ho
