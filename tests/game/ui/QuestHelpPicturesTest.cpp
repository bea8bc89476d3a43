// The quest help pictures: two for every help index, painted to the edges, each quest's
// first picture its own. They are also laid out on one sheet in the temporary folder, in
// pairs by help index, to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/ui/VectorPainter.h"
#include "game/ui/LanguageScript.h"
#include "game/ui/QuestHelpPictures.h"

namespace ho::test {
namespace {

// Every fourth pixel's colour, quantised: enough to tell two pictures apart.
std::vector<int> Fingerprint(const Texture2D& picture) {
    // The prints are compared whole, so two pictures of equal size match only if all their sampled
    // pixels fall into the same colour steps.
    std::vector<int> print;
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            Color c = picture.GetPixel(x, y);
            // Truncation puts a channel from 0 to 1 into a step from 0 to 15, and each step takes
            // its own four bits: white packs to 15 * 256 + 15 * 16 + 15 = 4095. Alpha is left out.
            print.push_back(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                            static_cast<int>(c.b * 15));
        }
    return print;
}

TEST(QuestHelpPictures, EveryHelpIndexHasTwoPicturesPaintedToTheEdgesAndAFirstOfItsOwn) {
    QuestHelpPictures& pictures = QuestHelpPictures::Shared();
    const auto count = LanguageScript::questDescriptions[0].size();
    ASSERT_EQ(pictures.first.size(), count) << "one per quest description";
    ASSERT_EQ(pictures.second.size(), count);
    // The pictures are shared, so index 3 must still be unpainted when the test gets here. The
    // reference follows the live texture, hence the version is copied out before painting; read
    // afterwards through the reference, it would be the new one.
    const Texture2D& blank = *pictures.first[3].texture;
    EXPECT_EQ(blank.width, 0) << "nothing is painted before it is shown";
    const uint64_t blankVersion = blank.version;
    const Texture2D* held = pictures.first[3].texture.get();
    pictures.Paint(3);
    EXPECT_EQ(pictures.first[3].texture.get(), held) << "painted into the sprite's own texture";
    EXPECT_GT(held->version, blankVersion) << "so the renderer uploads it anew";
    for (size_t i = 0; i < count; ++i)
        pictures.Paint(static_cast<int>(i));
    // One step outside the valid range on either side; the calls have to return without harm, and
    // the size checks below still hold after them.
    pictures.Paint(-1);
    pictures.Paint(static_cast<int>(count));

    constexpr int HALF = QuestHelpPictures::SIZE / 2;
    // Eight half-size cells across make four pairs to a row, and six rows give room for 24 quests.
    VectorPainter sheet(8 * HALF, 6 * HALF, "quest help sheet");
    std::set<std::vector<int>> firsts;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        for (const Sprite* sprite : {&pictures.first[i], &pictures.second[i]}) {
            ASSERT_TRUE(sprite->texture);
            const Texture2D& picture = *sprite->texture;
            ASSERT_EQ(picture.width, QuestHelpPictures::SIZE);
            ASSERT_EQ(picture.height, QuestHelpPictures::SIZE);
            for (auto [x, y] : {std::pair{0, 0},
                                {picture.width - 1, 0},
                                {0, picture.height - 1},
                                {picture.width / 2, picture.height / 2}})
                EXPECT_FLOAT_EQ(picture.GetPixel(x, y).a, 1.0f) << "a hole at " << x << "," << y;
        }
        // The insertion reports false when an equal print is already in the set. Second pictures
        // are not entered, so they may repeat.
        EXPECT_TRUE(firsts.insert(Fingerprint(*pictures.first[i].texture)).second)
            << "the same first picture as another quest";
        // Both divisions are on integers before the cast: quest 5 lands in column 1, row 1, which
        // is x = 2 * HALF and y = HALF. Its second picture goes one HALF further right.
        const Vector2 at{static_cast<float>(i % 4) * 2 * HALF, static_cast<float>(i / 4) * HALF};
        sheet.Stamp(*pictures.first[i].texture, at, at + Vector2(HALF));
        sheet.Stamp(*pictures.second[i].texture, at + Vector2{HALF, 0}, at + Vector2{2 * HALF, HALF});
    }
    auto dir = std::filesystem::temp_directory_path() / "hollowoak-ui-tests";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(Screenshot::WritePng(*sheet.texture(), (dir / "quest-help-pictures.png").string()), "");
}

}  // namespace
}  // namespace ho::test
