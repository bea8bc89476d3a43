#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/Advice.h"
#include "game/ui/LanguageScript.h"

namespace ho::test {
namespace {

using Json = nlohmann::json;
using LS = LanguageScript;

Json GivenTexts() {
    std::ifstream in(HOLLOWOAK_SOURCE_DIR "/tests/game/ui/fixtures/GivenTexts.json");
    return Json::parse(in);
}

// Calls `visit(name, language, key, text)` for every entry of every table.
template <class F>
void ForEachText(F&& visit) {
    auto table = [&](const char* name, const auto& t) {
        for (int language = 0; language < LS::LANGUAGE_COUNT; ++language)
            for (size_t key = 0; key < t[0].size(); ++key)
                visit(std::string(name), language, static_cast<int>(key), t[language][key]);
    };
    table("windowTexts", LS::windowTexts);
    table("dynamicTexts", LS::dynamicTexts);
    table("questNames", LS::questNames);
    table("questDescriptions", LS::questDescriptions);
    table("adviceTexts", LS::adviceTexts);
    table("skinDescriptions", LS::skinDescriptions);
    table("noticeTexts", LS::noticeTexts);
    table("settingsTexts", LS::settingsTexts);
    table("actionNames", LS::actionNames);
}

bool HasCyrillic(std::string_view text) {
    // Cyrillic letters U+0400..U+04FF are encoded with lead bytes 0xD0..0xD3.
    for (unsigned char c : text)
        if (c >= 0xD0 && c <= 0xD3)
            return true;
    return false;
}

// The fixture holds every text the game was given, byte for byte (misspellings, double
// spaces, typographic quotes and all); one changed character fails here.
TEST(LanguageScript, EveryGivenTextIsExactlyAsGiven) {
    const Json given = GivenTexts();
    int compared = 0;
    ForEachText([&](const std::string& table, int language, int key, std::string_view text) {
        const char* lang = language == LS::ENGLISH ? "en" : "ru";
        // The notices are the game's own: no table of them was given.
        const Json entries = given.contains(table) ? given.at(table) : Json::object();
        auto entry = entries.find(std::to_string(key));
        if (entry == entries.end() || !entry->contains(lang))
            return;
        EXPECT_EQ(text, entry->at(lang).get<std::string>()) << table << "[" << lang << "][" << key << "]";
        ++compared;
    });
    // en: 15 + 14 + 23 + 23 + 16 + 8, ru: 14 + 23 + 1 (the advice without text)
    EXPECT_EQ(compared, 99 + 38);
}

// The texts written for this game (the Russian of the label, quest, advice and skin tables,
// the food-store advice, the jump skin and the notices) exist and are in their language.
TEST(LanguageScript, TextsWrittenForTheGameAreFilledInTheirLanguage) {
    const Json given = GivenTexts();
    int written = 0;
    ForEachText([&](const std::string& table, int language, int key, std::string_view text) {
        const char* lang = language == LS::ENGLISH ? "en" : "ru";
        // The notices are the game's own: no table of them was given.
        const Json entries = given.contains(table) ? given.at(table) : Json::object();
        auto entry = entries.find(std::to_string(key));
        if (entry != entries.end() && entry->contains(lang))
            return;
        ++written;
        const std::string where = table + "[" + lang + "][" + std::to_string(key) + "]";
        ASSERT_FALSE(text.empty()) << where;
        const bool hasLatin = std::any_of(text.begin(), text.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
        if (language == LS::RUSSIAN)
            EXPECT_TRUE(HasCyrillic(text) || !hasLatin) << where << ": " << text;
        else
            EXPECT_FALSE(HasCyrillic(text)) << where << ": " << text;
    });
    EXPECT_EQ(written, 2 + 15 + 23 + 16 + 9 + 2 + 2 * LS::SETTINGS_TEXT_COUNT + 2 * 22);
    // The jump skin ends with its bonus the way the other skins do.
    EXPECT_TRUE(LS::skinDescriptions[LS::ENGLISH][0].ends_with("*It increases jump height."));
    // The Russian quest descriptions name each quest by its Russian name.
    for (size_t key = 0; key < LS::questNames[0].size(); ++key) {
        const std::string quoted = "\"" + std::string(LS::questNames[LS::RUSSIAN][key]) + "\"";
        EXPECT_NE(LS::questDescriptions[LS::RUSSIAN][key].find(quoted), std::string_view::npos) << key;
    }
}

// Typographic quotes, dashes and the ellipsis included: the game's font draws them all.
TEST(LanguageScript, TheGameFontHasEveryCharacterOfEveryText) {
    const std::shared_ptr<Font>& font = Font::Default();
    if (!font)
        GTEST_SKIP() << "no system font with Cyrillic";
    TextLayout layout;
    ForEachText([&](const std::string& table, int language, int key, std::string_view text) {
        layout.Build(*font, text, TextSettings{.pixelSize = 14, .box = {400.0f, 400.0f}});
        EXPECT_EQ(layout.missingGlyphs(), 0) << table << "[" << language << "][" << key << "]: " << text;
    });
}

TEST(LanguageScript, AdviceValuesAreTheirKeys) {
    EXPECT_EQ(LS::adviceTexts[LS::ENGLISH][static_cast<int>(Advice::Digg)].substr(0, 9), "In winter");
    EXPECT_EQ(LS::adviceTexts[LS::ENGLISH][static_cast<int>(Advice::Escape)].substr(0, 12), "From enemies");
    EXPECT_TRUE(LS::adviceTexts[LS::ENGLISH][static_cast<int>(Advice::Ads)].empty());
    EXPECT_EQ(LS::adviceTexts[0].size(), static_cast<size_t>(Advice::Digg) + 1);
}

TEST(LanguageScript, NumbersGoInThroughCompositeFormats) {
    const auto banner = [](int language) { return LS::Format(LS::dynamicTexts[language][11], 12); };
    EXPECT_EQ(banner(LS::ENGLISH), "You have reached Level 12!\n(Health and damage increased)");
    // Russian puts the number before the word for level.
    EXPECT_EQ(banner(LS::RUSSIAN), "Вы достигли 12 Уровня!\n(здоровье и урон увеличены)");
    EXPECT_EQ(LS::Format(" {0}/{1}", 3, 10), " 3/10");
    EXPECT_EQ(LS::Format(" x {0}", 7), " x 7");
}

TEST(LanguageScript, BadFormatsAndIndicesGiveTextsNotExceptions) {
    LogCapture log;
    for (const char* format : {"Level {1}!", "Level {0!", "{x}"}) {
        std::string out;
        EXPECT_NO_THROW(out = LS::Format(format, 5)) << format;
        EXPECT_EQ(out, format);
    }
    EXPECT_TRUE(log.Contains("cannot be formatted"));

    EXPECT_EQ(LS::Get(LS::questNames, LS::RUSSIAN, 22), "Ледяной желудь");
    EXPECT_EQ(LS::Get(LS::questNames, LS::RUSSIAN, 23), "");
    EXPECT_EQ(LS::Get(LS::questNames, -1, 0), "");
    EXPECT_EQ(LS::Get(LS::questNames, 2, 0), "");
    EXPECT_TRUE(log.Contains("No text for language 2 and key 0"));
}

}  // namespace
}  // namespace ho::test
