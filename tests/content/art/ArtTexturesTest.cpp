// The texture set: complete, deterministic, seamless where it tiles, frost that grows
// stage by stage, and nine skins that look different from each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "content/art/ArtTextures.h"
#include "content/art/RockTexture.h"
#include "content/art/Shading.h"
#include "content/art/StrawTexture.h"
#include "content/art/WaterTexture.h"
#include "content/art/WoodTexture.h"

namespace ho {
namespace {

const ArtTextures& Art() {
    return ArtTextures::Shared();
}

// Texels lie row by row with four bytes each, and the result is scaled to 0..1. In a picture 64
// wide, channel 3 of texel (2, 1) is byte (1 * 64 + 2) * 4 + 3 = 267.
float Channel(const Texture2D& t, int x, int y, int c) {
    return t.pixels[(static_cast<size_t>(y) * t.width + x) * 4 + c] / 255.0f;
}

// Mean absolute RGBA difference between column (or row) a and b.
float LineDifference(const Texture2D& t, bool columns, int a, int b) {
    // A column has as many texels as the picture is high, and a row as many as it is wide.
    int n = columns ? t.height : t.width;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c)
            sum += columns ? std::abs(Channel(t, a, i, c) - Channel(t, b, i, c))
                           : std::abs(Channel(t, i, a, c) - Channel(t, i, b, c));
    return sum / static_cast<float>(n * 4);
}

// How the wrap-around seam compares with the largest step between neighbouring lines
// inside the picture, in the worse of the two directions: about 1 or less when the seam
// is no worse than a step the picture takes anyway.
float SeamRatio(const Texture2D& t) {
    float worst = 0.0f;
    for (bool columns : {true, false}) {
        int n = columns ? t.width : t.height;
        float inside = 0.0f;
        // Takes the largest step, not the mean, so a picture with hard edges of its own is allowed
        // an equally hard seam.
        for (int i = 0; i + 1 < n; ++i)
            inside = std::max(inside, LineDifference(t, columns, i, i + 1));
        float seam = LineDifference(t, columns, n - 1, 0);
        // A small floor keeps flat pictures (frost stage 0) from dividing by nothing.
        worst = std::max(worst, (seam + 0.004f) / (inside + 0.004f));
    }
    return worst;
}

// A plain mean over all texels: transparent ones count with their full colour, and the alpha is
// averaged like the other channels.
Color MeanColor(const Texture2D& t) {
    Color sum{0.0f};
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            sum += t.GetPixel(x, y);
    return sum / static_cast<float>(t.width * t.height);
}

float MeanAlpha(const Texture2D& t) {
    return MeanColor(t).a;
}

TEST(ArtTexturesTest, TheSetIsCompleteWithPowerOfTwoPictures) {
    const ArtTextures& a = Art();
    EXPECT_EQ(a.skinBody.size(), static_cast<size_t>(SKIN_COUNT));
    EXPECT_EQ(a.skinWings.size(), static_cast<size_t>(SKIN_COUNT));
    EXPECT_EQ(a.frostBody.size(), static_cast<size_t>(FROST_STAGES));
    EXPECT_EQ(a.frostWings.size(), static_cast<size_t>(FROST_STAGES));
    std::set<std::string> names;
    for (const TextureRef& t : a.All()) {
        // Stops at a null entry, because everything below reads through it.
        ASSERT_TRUE(t);
        SCOPED_TRACE(t->name);
        EXPECT_FALSE(t->name.empty());
        EXPECT_TRUE(names.insert(t->name).second) << "two textures share a name";
        EXPECT_GE(t->width, 64);
        // A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is
        // 64.
        EXPECT_EQ(t->width & (t->width - 1), 0) << "mipmapped, repeating textures want power-of-two sides";
        EXPECT_EQ(t->height & (t->height - 1), 0);
        EXPECT_EQ(t->pixels.size(), static_cast<size_t>(t->width) * t->height * 4);
    }
}

TEST(ArtTexturesTest, MakingTheSetAgainGivesTheSameBytes) {
    // Made on threads: the result must not depend on how they were scheduled.
    std::vector<TextureRef> again = ArtTextures::Make().All(), shared = Art().All();
    // The loop uses one index for both lists, so their lengths have to agree first.
    ASSERT_EQ(again.size(), shared.size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i]->pixels, shared[i]->pixels) << shared[i]->name;
}

TEST(ArtTexturesTest, SeamCheckCatchesAPictureThatDoesNotTile) {
    // A left-to-right ramp is smooth inside but jumps from light back to dark at the wrap.
    TextureRef ramp =
        art::ShadeTexture(64, 64, "ramp", [](Vector2 uv) { return Color(uv.x, uv.x, uv.x, 1.0f); });
    // Neighbouring columns differ by about 1/64 in three of four channels, a mean of 0.012, while
    // the wrap jumps by 63/64, a mean of 0.74. That gives roughly 0.742 / 0.016, or about 47. Rows
    // are all alike and give 1, so the result also shows that the worse direction wins.
    EXPECT_GT(SeamRatio(*ramp), 10.0f);
}

TEST(ArtTexturesTest, EveryTextureWrapsWithoutASeam) {
    // The bound leaves a quarter above the largest step inside the picture, since a seam slightly
    // above it does not stand out.
    for (const TextureRef& t : Art().All())
        EXPECT_LT(SeamRatio(*t), 1.25f) << t->name;
}

TEST(ArtTexturesTest, EveryFamilyMakesTheSizeAskedForAndStillTiles) {
    // One maker for each family, with settings other than the plain defaults where there is a
    // choice, so that size and tiling are tested apart from the shared set.
    const std::vector<std::function<TextureRef(int)>> makers = {
        [](int size) { return MakeBarkTexture({.kind = BarkKind::SPRUCE, .size = size}); },
        [](int size) { return MakeLeafTexture({.kind = LeafKind::BIRCH, .snow = 0.5f, .size = size}); },
        [](int size) { return MakeGroundTexture({.kind = GroundKind::DIRT, .size = size}); },
        [](int size) { return MakeRockTexture({.size = size}); },
        [](int size) { return MakeWaterTexture({.size = size}); },
        [](int size) { return MakeWoodTexture({.kind = WoodKind::FLOOR, .size = size}); },
        [](int size) { return MakeStrawTexture({.size = size}); },
        [](int size) { return MakeFurTexture({.skin = 5, .part = FurPart::WINGS, .size = size}); },
        [](int size) { return MakeFrostTexture({.stage = 4, .size = size}); },
    };
    // 32 is below the 64 that the shared set keeps to, so detail has to tile even when few texels
    // are left for it.
    for (int size : {32, 256})
        for (const auto& make : makers) {
            TextureRef t = make(size);
            EXPECT_EQ(t->width, size) << t->name;
            EXPECT_EQ(t->height, size) << t->name;
            EXPECT_LT(SeamRatio(*t), 1.25f) << t->name << " at " << size;
        }
}

TEST(ArtTexturesTest, WaterRipplesMoveWithThePhaseAndComeBackAfterACycle) {
    // The phase counts whole cycles, so 0 and 1 are the same moment and 0.3 lies in between.
    TextureRef start = MakeWaterTexture({.phase = 0.0f}), later = MakeWaterTexture({.phase = 0.3f});
    TextureRef cycle = MakeWaterTexture({.phase = 1.0f});
    int moved = 0, back = 0;
    for (size_t i = 0; i < start->pixels.size(); ++i) {
        // Counts channel bytes, not texels, and ignores changes of 8 or less out of 255. The
        // subtraction is done in int, so a darker byte gives a negative number and does not wrap
        // around.
        moved += std::abs(start->pixels[i] - later->pixels[i]) > 8;
        back = std::max(back, std::abs(start->pixels[i] - cycle->pixels[i]));
    }
    EXPECT_GT(moved, static_cast<int>(start->pixels.size() / 20)) << "the ripples move";
    // Allows for rounding, as the sine of a full turn in floating point is not exactly the sine of
    // zero.
    EXPECT_LE(back, 2) << "a whole cycle returns to the first frame";
}

TEST(ArtTexturesTest, SurfacesAreOpaque) {
    for (const TextureRef& t : Art().All()) {
        // Frost is laid over the fur and has to let it show through, so these pictures are told
        // apart by name and left out.
        if (t->name.starts_with("frost"))
            continue;
        bool opaque = true;
        // Alpha is the fourth byte of each texel, so the walk goes 3, 7, 11 and ends at the first
        // one that is not opaque.
        for (size_t i = 3; i < t->pixels.size() && opaque; i += 4)
            opaque = t->pixels[i] == 255;
        EXPECT_TRUE(opaque) << t->name;
    }
}

TEST(ArtTexturesTest, FrostGrowsStageByStageFromNothingToHeavyRime) {
    for (const auto* stages : {&Art().frostBody, &Art().frostWings}) {
        const Texture2D& first = *(*stages)[0];
        SCOPED_TRACE(first.name);
        // An exact comparison works here, because a sum of zeros stays exactly zero; a single
        // frosted texel would make it fail.
        EXPECT_EQ(MeanAlpha(first), 0.0f) << "stage 0 shows no frost at all";
        for (int s = 1; s < FROST_STAGES; ++s) {
            const Texture2D& before = *(*stages)[s - 1];
            const Texture2D& now = *(*stages)[s];
            EXPECT_GT(MeanAlpha(now), MeanAlpha(before) + 0.05f) << "stage " << s << " adds frost";
            int thawed = 0;
            for (size_t i = 3; i < now.pixels.size(); i += 4)
                thawed += now.pixels[i] < before.pixels[i];
            // The mean can rise while some spots lose frost, so each texel is compared as well:
            // frost that has formed may thicken but not thin out.
            EXPECT_EQ(thawed, 0) << "stage " << s << " keeps the frost of the stage before";
        }
        // The steps above only guarantee a rise of 0.05 each, so the two ends of the series need
        // bounds of their own.
        EXPECT_GT(MeanAlpha(*stages->back()), 0.7f) << "the last stage is heavy frost";
        EXPECT_LT(MeanAlpha(*(*stages)[1]), 0.2f) << "the first frosted stage is light";
    }
}

// A stage made alone must not depend on the others having been made first. Equal bytes also mean
// that the default size is the one the set uses.
TEST(ArtTexturesTest, SingleFrostStageMatchesTheWholeSeries) {
    TextureRef single = MakeFrostTexture({.stage = 3, .part = FurPart::WINGS});
    EXPECT_EQ(single->pixels, Art().frostWings[3]->pixels);
}

TEST(ArtTexturesTest, NineSkinsLookDifferentFromEachOtherAndTheirWings) {
    const ArtTextures& a = Art();
    std::vector<Color> body;
    for (const TextureRef& t : a.skinBody)
        body.push_back(MeanColor(*t));
    // Mean colour alone tells most skins apart; where two are close in colour their
    // markings must still differ texel by texel.
    for (int i = 0; i < SKIN_COUNT; ++i)
        for (int j = i + 1; j < SKIN_COUNT; ++j) {
            float meanDistance = glm::length(Vector3(body[i]) - Vector3(body[j]));
            float texelDistance = 0.0f;
            const Texture2D &ti = *a.skinBody[i], &tj = *a.skinBody[j];
            // One index walks both pictures, which relies on all skins having the same size.
            for (size_t k = 0; k < ti.pixels.size(); ++k)
                texelDistance += std::abs(ti.pixels[k] - tj.pixels[k]) / 255.0f;
            // The mean runs over all four channels. Alpha is equal on opaque skins and adds
            // nothing, so passing 0.1 takes a mean difference of about 0.13 in the three colours.
            texelDistance /= static_cast<float>(ti.pixels.size());
            EXPECT_TRUE(meanDistance > 0.08f || texelDistance > 0.1f)
                << ti.name << " and " << tj.name << " look alike: mean colour " << meanDistance << ", texels "
                << texelDistance;
        }
    for (int i = 0; i < SKIN_COUNT; ++i) {
        Color wings = MeanColor(*a.skinWings[i]);
        // The margin applies to the sum of three channels, so it comes to about 0.017 for each.
        EXPECT_GT(wings.r + wings.g + wings.b, body[i].r + body[i].g + body[i].b + 0.05f)
            << a.skinWings[i]->name << " is paler than the body";
    }
}

TEST(ArtTexturesTest, AnUnknownSkinIndexFallsBackToThePlainSkin) {
    // Just below the range, just past its end, and far outside it. All three must give the bytes
    // of skin 7 and not read beyond a table.
    for (int skin : {-1, SKIN_COUNT, 100})
        EXPECT_EQ(MakeFurTexture({.skin = skin})->pixels, Art().skinBody[7]->pixels) << skin;
}

TEST(ArtTexturesTest, BirchBarkIsPaleAndSnowLightensCrowns) {
    const ArtTextures& a = Art();
    auto brightness = [](const TextureRef& t) {
        Color c = MeanColor(*t);
        return (c.r + c.g + c.b) / 3.0f;
    };
    EXPECT_GT(brightness(a.bark[static_cast<int>(BarkKind::BIRCH)]), 0.7f);
    EXPECT_LT(brightness(a.bark[static_cast<int>(BarkKind::OAK)]), 0.45f);
    // Index k is the same kind of tree in both lists, so each snowy crown is compared with its own
    // bare one.
    for (int k = 0; k < 3; ++k)
        EXPECT_GT(brightness(a.snowyLeaves[k]), brightness(a.leaves[k]) + 0.1f) << k;
    EXPECT_GT(brightness(a.snow), 0.8f);
    Color grass = MeanColor(*a.grass);
    EXPECT_GT(grass.g, grass.r + 0.1f) << "grass is green";
}

}  // namespace
}  // namespace ho
