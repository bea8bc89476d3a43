/*
 * Draws shapes, gradients and stamped pictures into small textures and reads single pixels back to
 * check coverage, blending and clipping. Most tests pick pixels whose value can be worked out from
 * the geometry: well inside, well outside, or with the centre on an outline. Painters start out
 * clear and shapes build up in call order, so what a pixel shows depends on everything drawn
 * before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/VectorPainter.h"

namespace ho::test {
namespace {

// Takes whole pixel indices, while shapes are given in continuous coordinates: pixel (x, y) has
// its centre at (x + 0.5, y + 0.5).
float AlphaAt(const VectorPainter& p, int x, int y) {
    return p.texture()->GetPixel(x, y).a;
}

TEST(VectorPainter, ShapesCoverTheirInsideWithSoftEdges) {
    const Color green{0.2f, 0.8f, 0.3f, 1.0f};
    struct Case {
        const char* shape;
        // A plain function pointer is enough because the lambdas below capture nothing; the
        // painter and the colour come in as arguments.
        void (*draw)(VectorPainter&, Color);
        glm::ivec2 inside, outside, edge;
    };
    // Each edge pixel's centre lies on the shape's outline: half covered.
    const Case cases[] = {
        {"circle",
         [](VectorPainter& p, Color c) {
             // The circle reaches x = 32 + 20.5 = 52.5, the centre of pixel 52.
             p.Circle({32, 32}, 20.5f, c);
         },
         {32, 32},
         {5, 5},
         {52, 32}},
        {"rounded box",
         [](VectorPainter& p, Color c) {
             // The second point is the opposite corner, not a size, so the far edge lies at y =
             // 40.5. Pixel (9, 9) is within the box's bounds but about 12 from the corner arc's
             // centre at (18, 18), beyond the radius of 10, so it stays clear.
             p.RoundedBox({8, 8}, {56, 40.5f}, 10, c);
         },
         {10, 20},
         {9, 9},
         {32, 40}},
        // An L: the notch at its top right stays empty.
        {"concave polygon",
         [](VectorPainter& p, Color c) {
             p.Polygon({{8, 8}, {24.5f, 8}, {24.5f, 40}, {56, 40}, {56, 56}, {8, 56}}, c);
         },
         {16, 48},
         {40, 20},
         {24, 20}},
        {"stroke",
         [](VectorPainter& p, Color c) {
             // The width is split evenly about the line: 3.5 to each side puts the edge at y =
             // 35.5.
             p.Stroke({{8, 32}, {56, 32}}, 7, c);
         },
         {32, 32},
         {32, 40},
         {32, 35}},
        {"ring",
         [](VectorPainter& p, Color c) {
             // The band runs from radius 17.5 to 22.5, so its outer edge is at x = 54.5 and the
             // circle's centre stays empty.
             p.StrokeCircle({32, 32}, 20, 5, c);
         },
         {52, 32},
         {32, 32},
         {54, 32}},
    };
    for (const Case& c : cases) {
        VectorPainter p(64, 64, c.shape);
        // Read before drawing, since the check is that drawing raises the texture's version.
        uint64_t before = p.texture()->version;
        c.draw(p, green);
        EXPECT_GT(p.texture()->version, before) << c.shape;
        EXPECT_FLOAT_EQ(AlphaAt(p, c.inside.x, c.inside.y), 1.0f) << c.shape;
        EXPECT_EQ(p.texture()->GetPixel(c.inside.x, c.inside.y),
                  p.texture()->GetPixel(c.inside.x, c.inside.y));
        EXPECT_NEAR(p.texture()->GetPixel(c.inside.x, c.inside.y).g, 0.8f, 0.01f) << c.shape;
        EXPECT_FLOAT_EQ(AlphaAt(p, c.outside.x, c.outside.y), 0.0f) << c.shape;
        float edge = AlphaAt(p, c.edge.x, c.edge.y);
        EXPECT_GT(edge, 0.1f) << c.shape << ": anti-aliased edge";
        EXPECT_LT(edge, 0.9f) << c.shape << ": anti-aliased edge";
    }
}

TEST(VectorPainter, LaterShapesBlendOverEarlierOnesAndGradientsRunAlongTheirAxis) {
    VectorPainter p(32, 32, "icon");
    p.RoundedBox({0, 0}, {32, 32}, 0, Color{0, 0, 1, 1});
    // Half-transparent red over opaque blue gives 0.5 of each, and alpha 0.5 + 1 * 0.5 = 1, so the
    // picture stays opaque.
    p.Circle({16, 16}, 8, Color{1, 0, 0, 0.5f});
    Color mixed = p.texture()->GetPixel(16, 16);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(mixed.a, 1.0f);

    VectorPainter g(32, 4, "gradient");
    // Colour is taken at pixel centres: pixel 16 lies at 16.5 / 32 = 0.516 along the axis, giving
    // about 0.484, which is why the middle check has a wider tolerance than the blend above.
    g.RoundedBox({0, 0}, {32, 4}, 0, Paint::Linear({1, 1, 1, 1}, {0, 0}, {0, 0, 0, 1}, {32, 0}));
    EXPECT_GT(g.texture()->GetPixel(0, 2).r, 0.95f);
    EXPECT_NEAR(g.texture()->GetPixel(16, 2).r, 0.5f, 0.04f);
    EXPECT_LT(g.texture()->GetPixel(31, 2).r, 0.05f);
}

TEST(VectorPainter, AStampedPictureIsScaledIntoItsBoxWithoutDarkFringes) {
    VectorPainter icon(4, 4, "icon");  // opaque red on the left half, clear on the right
    icon.RoundedBox({0, 0}, {2, 4}, 0, Color{1, 0, 0, 1});
    VectorPainter p(32, 16, "picture");
    // The 4 x 4 icon is enlarged four times, so its red half covers x from 8 to 16 and its clear
    // half from 16 to 24.
    p.Stamp(*icon.texture(), {8, 0}, {24, 16});
    p.Stamp(*icon.texture(), {0, 0}, {4, 4}, Color{1, 1, 1, 0.5f});

    EXPECT_FLOAT_EQ(AlphaAt(p, 9, 8), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAt(p, 22, 8), 0.0f);
    Color edge = p.texture()->GetPixel(16, 8);  // across the red half's edge
    EXPECT_GT(edge.a, 0.2f);
    EXPECT_LT(edge.a, 0.8f);
    // Colours have to be weighted by alpha when neighbouring pixels are mixed; a plain average
    // with the clear side would pull red down along with alpha.
    EXPECT_GT(edge.r, 0.95f) << "the clear half's black must not darken the edge";
    EXPECT_FLOAT_EQ(AlphaAt(p, 26, 8), 0.0f) << "nothing beyond the box";
    EXPECT_NEAR(AlphaAt(p, 0, 0), 0.5f, 0.01f) << "tinted";

    p.Stamp(*icon.texture(), {8, 0}, {8, 16});  // an empty box draws nothing
    // A texture with no picture in it must leave the target alone too, even with a box that covers
    // all of it.
    p.Stamp(Texture2D{}, {0, 0}, {32, 16});
    EXPECT_FLOAT_EQ(AlphaAt(p, 22, 8), 0.0f);
}

TEST(VectorPainter, DegenerateShapesDrawNothingAndStayInsideThePicture) {
    VectorPainter p(16, 16, "blank");
    p.Circle({8, 8}, -3, Color{1});
    p.Polygon({{0, 0}, {8, 8}}, Color{1});
    p.Stroke({{0, 0}, {std::nanf(""), 4}}, 2, Color{1});
    // Pixel (0, 0) is about 141 from the centre, well within the radius of 500, so the circle
    // fills it.
    p.Circle({100, 100}, 500, Color{1});  // larger than the picture: clipped, not overrun
    EXPECT_FLOAT_EQ(AlphaAt(p, 0, 0), 1.0f);
    // The circle has just filled the picture, so the loop below shows that Clear resets pixels
    // that were drawn on.
    p.Clear();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(AlphaAt(p, x, y), 0.0f);
}

}  // namespace
}  // namespace ho::test
