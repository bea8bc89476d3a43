#pragma once
// A UTF-8 label drawn from a TrueType font (DejaVu Sans unless `font` is set), laid out in
// the element's rectangle: "\n" breaks lines, `wrap` breaks them at spaces to fit its width,
// `alignment` places lines and block. Glyphs are rasterised at the size they take on screen,
// so text stays sharp at any canvas scale. The layout is redone only when something it
// depends on changes, so a label that does not change costs no layout per frame.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace ho {

class Text final : public Graphic {
    HO_COMPONENT(Text)
public:
    std::string text;
    int fontSize = 14;  // canvas units (the em size)
    TextAnchor alignment = TextAnchor::UPPER_LEFT;
    bool wrap = true;
    float lineSpacing = 1.0f;    // multiple of the font's line height
    std::shared_ptr<Font> font;  // null: Font::Default()

    // Labels rarely should swallow pointer events meant for what lies beneath.
    Text() { raycastTarget = false; }

    void Reflect(Reflector& r) override;
    void Populate(const GraphicContext& context, DrawList2D& out) override;

    // The layout as last drawn (lines, glyphs with ink, missing glyphs); empty before that.
    const TextLayout& layout() const { return layout_; }
    // The size the text needs at the last drawn scale, canvas units.
    Vector2 preferredSize() const { return layout_.size() / pixelsPerUnit_; }

private:
    // What layout_ was built from.
    std::string laidOutText_;
    const Font* laidOutFont_ = nullptr;
    uint64_t laidOutGeneration_ = 0;
    TextSettings laidOutSettings_;
    TextLayout layout_;
    float pixelsPerUnit_ = 1.0f;
};

}  // namespace ho
