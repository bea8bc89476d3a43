#pragma once
// A small scene exercising every kind of drawing, and the checks its picture must pass.
// Shared by the offscreen test and the real-window test, which must see the same thing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/OverlaySource.h"
#include "engine/render/Texture2D.h"

namespace ho::test {

// An overlay that hands the renderer a list the test filled in.
class FixedOverlay final : public WorldSystem, public OverlaySource {
public:
    DrawList2D list;
    glm::ivec2 askedSize{0};
    const DrawList2D* BuildOverlay(glm::ivec2 windowPixels, float) override {
        askedSize = windowPixels;
        return &list;
    }
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Where the checks look, in picture pixels (top-left origin).
struct SceneLayout {
    glm::ivec2 solidCrown;     // centre of the crown drawn without cut-out
    glm::ivec2 fadedCrown;     // centre of the crown cut half away
    int crownProbeRadius = 0;  // half side of the square sampled around each crown centre
    glm::ivec2 billboard;      // centre of the billboard
    glm::ivec2 farWall;        // a point on the wall beyond the fog's end
    PixelRect bar;             // the bar's frame
    PixelRect text;            // box the text line was drawn in
    PixelRect button;
    PixelRect image;
};

inline const Color FOG_COLOR{0.85f, 0.35f, 0.75f, 1.0f};
inline const Color SKY_COLOR{0.2f, 0.4f, 0.9f, 1.0f};
inline const Color BILLBOARD_COLOR{1.0f, 0.9f, 0.1f, 1.0f};
inline const Color BAR_FILL{0.1f, 0.9f, 0.2f, 1.0f};
inline const Color BAR_BACK{0.15f, 0.1f, 0.1f, 1.0f};
inline const Color BUTTON_COLOR{0.25f, 0.35f, 0.6f, 1.0f};

// Builds the scene in `world` for a picture of `size` pixels, its 2D part on a UI canvas;
// returns where things are.
SceneLayout BuildTestScene(World& world, glm::ivec2 size);
// Fails the current test for every check `picture` does not pass.
void CheckTestPicture(const Texture2D& picture, const SceneLayout& layout);

// Fraction of pixels in a square that are within `tolerance` of `color` (each channel).
float CoverageOf(const Texture2D& picture, glm::ivec2 center, int radius, Color color, float tolerance);
bool Near(Color a, Color b, float tolerance);

}  // namespace ho::test
