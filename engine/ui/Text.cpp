/*
 * Draws a string as textured quads, one for each glyph with ink. Populate brings layout_ up to
 * date first, in pixels, and keeps a copy of its inputs to compare with on the next call. It then
 * converts each glyph to the element's own units and through toPixels to its final place.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Reflect.h"

namespace ho {

void Text::Reflect(Reflector& r) {
    ReflectGraphic(r);
    r.Field("text", text);
    r.Field("fontSize", fontSize);
    r.Field("alignment", alignment);
    r.Field("wrap", wrap);
    r.Field("lineSpacing", lineSpacing);
}

void Text::Populate(const GraphicContext& c, DrawList2D& out) {
    Font* f = font ? font.get() : Font::Default().get();
    if (!f || c.pixelsPerUnit <= 0.0f)
        return;
    TextSettings settings;
    settings.pixelSize = static_cast<int>(std::lround(fontSize * c.pixelsPerUnit));
    settings.box = c.rect.size() * c.pixelsPerUnit;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.lineSpacing = lineSpacing;
    // Fetching glyphs for other text can clear the font's atlas and leave the texture coordinates
    // held here stale; the generation reveals that.
    if (text != laidOutText_ || f != laidOutFont_ || f->generation() != laidOutGeneration_ ||
        !(settings == laidOutSettings_)) {
        layout_.Build(*f, text, settings);
        laidOutText_ = text;
        laidOutFont_ = f;
        // Building may have cleared the atlas: the glyphs belong to the generation after it.
        laidOutGeneration_ = f->generation();
        laidOutSettings_ = settings;
    }
    // Set before the return for invisible text, so preferredSize() divides by the scale layout_
    // was built for.
    pixelsPerUnit_ = c.pixelsPerUnit;

    Color tinted = color * c.tint;
    if (tinted.a <= 0.0f)
        return;
    // Layout pixels run down from the rect's top left; own coordinates run up.
    const float unit = 1.0f / c.pixelsPerUnit;
    for (const PlacedGlyph& g : layout_.glyphs()) {
        // With 2 pixels per unit and yMax 100, a glyph 10 to 30 pixels down spans 85 to 95.
        Rect own{c.rect.xMin() + g.min.x * unit, c.rect.yMax() - g.max.y * unit, (g.max.x - g.min.x) * unit,
                 (g.max.y - g.min.y) * unit};
        Rect px = c.toPixels.Apply(own);
        out.AddQuad(px.min(), px.max(), g.uvMin, g.uvMax, tinted, f->atlas());
    }
}

}  // namespace ho
