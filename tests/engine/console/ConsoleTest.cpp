/*
 * Runs console lines as a user would type them: a line is split into words, the first word picks a
 * handler, and the handler gets the world and the remaining words. The fixture builds two equal
 * components, one reached through a registered root and one through object names, so both kinds of
 * path can be checked against known values. Two tests go past the command handlers and call the
 * tuning loader and the state dump directly on the same world. Expected outputs spell out the
 * components' default values, so a changed default means changed strings here.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/console/ConsolePath.h"
#include "engine/console/StateDump.h"
#include "engine/console/Tuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

// A plain record rather than a component, so a path can go one level deeper than a component's own
// field.
struct FreezeStats {
    float curFreeze = 10.0f;
    void Reflect(Reflector& r) { r.Field("curFreeze", curFreeze); }
};

// Holds one field of each kind the paths must handle: a number, a list, a nested record and a
// string, plus one callable operation.
class Stats : public Component {
    HO_COMPONENT(Stats)
public:
    float curHealth = 100.0f;
    std::vector<int> items{4, 5, 6};
    FreezeStats freezeStats;
    std::string label = "oak";
    // Adds to the health and returns it cut to a whole number, so 100 plus 5 prints as 105 while
    // the field itself prints as 105.0.
    int Heal(int amount) {
        curHealth += static_cast<float>(amount);
        return static_cast<int>(curHealth);
    }
    // The names given here are the ones that paths, tuning keys and the dump use, so renaming one
    // breaks the strings in the tests.
    void Reflect(Reflector& r) override {
        r.Field("curHealth", curHealth);
        r.Field("items", items);
        r.Field("freezeStats", freezeStats);
        r.Field("label", label);
        r.Method("Heal", this, &Stats::Heal);
    }
};

struct ConsoleFixture : ::testing::Test {
    World world;
    Stats* stats = nullptr;
    void SetUp() override {
        GameObject* managers = GameObject::Create("Managers");
        stats = GameObject::Create("PlayerManager", managers)->AddComponent<Stats>();
        // Paths starting with "Managers." ask this function for the next name. It answers to
        // "playerManager", not to the object's name "PlayerManager", and null for another name
        // leads to the "has no entry" message.
        ConsolePath::RegisterRoot("Managers", [this](std::string_view name) -> Component* {
            return name == "playerManager" ? stats : nullptr;
        });
        GameObject* camera = GameObject::Create("Main Camera");
        // This second Stats keeps its own values, so changes made through the Managers root don't
        // show up here.
        GameObject::Create("Child", camera)->AddComponent<Stats>();
    }
    // Expects a line that splits into at least one word and starts with a known command. The
    // handler gets only the words after the command.
    CommandResult Run(const std::string& line) {
        auto words = Console::SplitWords(line);
        EXPECT_TRUE(words && !words->empty()) << line;
        const CommandHandler* h = Console::FindCommand(words->front());
        EXPECT_NE(h, nullptr) << line;
        return (*h)(world, std::vector<std::string>(words->begin() + 1, words->end()));
    }
};

TEST(ConsoleWords, SplitAtSpacesWithQuotesHoldingSpaces) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Runs of spaces count as one separator, and a backslash keeps a quote inside a quoted word.
    // An empty line gives no words, but a pair of quotes gives one empty word.
    for (const Case& c : {Case{"get a.b", {"get", "a.b"}}, Case{"  set  \"Main Camera/X.y\"  3 ", {"set", "Main Camera/X.y", "3"}},
                          Case{R"(set P "say \"hi\"")", {"set", "P", "say \"hi\""}}, Case{"", {}},
                          Case{R"(x "")", {"x", ""}}}) {
        auto words = Console::SplitWords(c.line);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    // An unclosed quote gives no result at all, not the words read so far.
    EXPECT_FALSE(Console::SplitWords("get \"open"));
}

TEST_F(ConsoleFixture, GetPrintsPathsOfEveryForm) {
    struct Case {
        const char* line;
        const char* output;
    };
    // The reply repeats the path without its quotes, which are needed only because "Main Camera"
    // has a space. Floats keep a decimal point, integers don't, and strings are printed in quotes.
    // "Child/Stats" shows that a path may start at an object that has a parent.
    for (const Case& c : {
             Case{"get Managers.playerManager.curHealth", "Managers.playerManager.curHealth = 100.0"},
             Case{"get Managers.playerManager.freezeStats.curFreeze",
                  "Managers.playerManager.freezeStats.curFreeze = 10.0"},
             Case{"get Managers.playerManager.items[1]", "Managers.playerManager.items[1] = 5"},
             Case{"get Managers.playerManager.items.length", "Managers.playerManager.items.length = 3"},
             Case{"get Managers.playerManager.label", "Managers.playerManager.label = \"oak\""},
             Case{"get \"Main Camera/Child/Stats.curHealth\"", "Main Camera/Child/Stats.curHealth = 100.0"},
             Case{"get Child/Stats.items", "Child/Stats.items = [4,5,6]"},
             Case{"get \"Main Camera/Transform.position\"", "Main Camera/Transform.position = (0.0, 0.0, 0.0)"},
         }) {
        CommandResult r = Run(c.line);
        EXPECT_TRUE(r.ok) << c.line << ": " << r.output;
        EXPECT_EQ(r.output, c.output);
    }
}

// The steps build on each other: the later checks rely on the label, the position and the health
// of 105 left by the earlier commands.
TEST_F(ConsoleFixture, SetCallAndExpect) {
    EXPECT_TRUE(Run("set Managers.playerManager.freezeStats.curFreeze 2.5").ok);
    EXPECT_FLOAT_EQ(stats->freezeStats.curFreeze, 2.5f);
    EXPECT_TRUE(Run("set Managers.playerManager.label \"two words\"").ok);
    EXPECT_EQ(stats->label, "two words");
    // The quotes make the vector a single word, since set takes its value as one argument.
    EXPECT_TRUE(Run("set \"Main Camera/Transform.position\" \"(1, 2, 3)\"").ok);
    EXPECT_FLOAT_EQ(GameObject::Find("Main Camera")->transform().position().z, 3.0f);

    CommandResult heal = Run("call Managers.playerManager.Heal 5");
    EXPECT_TRUE(heal.ok) << heal.output;
    EXPECT_EQ(heal.output, "Managers.playerManager.Heal = 105");

    struct Case {
        const char* line;
        bool passes;
    };
    // Equality on numbers allows a small difference: 105.00001 passes and 105.1 fails. A further
    // argument widens it, so 105.1 with 0.2 passes because the values are only 0.1 apart.
    for (Case c : {Case{"expect Managers.playerManager.curHealth == 105", true},
                   Case{"expect Managers.playerManager.curHealth == 105.00001", true},
                   Case{"expect Managers.playerManager.curHealth == 105.1", false},
                   Case{"expect Managers.playerManager.curHealth == 105.1 0.2", true},
                   Case{"expect Managers.playerManager.curHealth < 105", false},
                   Case{"expect Managers.playerManager.curHealth >= 105", true},
                   Case{"expect Managers.playerManager.label == \"two words\"", true},
                   Case{"expect Managers.playerManager.label != \"two words\"", false},
                   Case{"expect Managers.playerManager.items[0] == 4", true},
                   Case{"expect \"Main Camera/Transform.position\" == \"(1, 2, 3)\"", true},
                   Case{"expect \"Main Camera/Transform.enabled\" == true", true}}) {
        CommandResult r = Run(c.line);
        EXPECT_EQ(r.ok, c.passes) << c.line << ": " << r.output;
    }
    // A failed expect reports the value it found, here 100 plus the 5 healed.
    EXPECT_EQ(Run("expect Managers.playerManager.curHealth < 100").output,
              "expected Managers.playerManager.curHealth < 100, found 105.0");
}

TEST_F(ConsoleFixture, BadPathsAndValuesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* message;
    };
    // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so set and
    // teleport refuse it instead of storing infinity. For timescale, 1e30 is above the upper bound
    // and 0.001 lies between the pause value and the lower bound.
    for (const Case& c :
         {Case{"get Managers.questManager.x", "'Managers' has no entry 'questManager'"},
          Case{"get Nobody/Stats.curHealth", "no object 'Nobody'"},
          Case{"get Child/Wings.span", "has no component or child 'Wings'"},
          Case{"get Child/Stats.nothing", "no field 'nothing'"},
          Case{"get Child/Stats.items[7]", "index 7 is out of range (length 3)"},
          Case{"set Child/Stats.curHealth lots", "bad value 'lots'"},
          Case{"call Child/Stats.Heal", "takes 1 argument(s), got 0"},
          Case{"call Child/Stats.curHealth", "is not an operation"},
          Case{"expect Child/Stats.curHealth ~ 3", "unknown comparison"},
          Case{"timescale -1", "usage: timescale"},
          Case{"timescale 1e30", "usage: timescale V (0 pauses; otherwise from 0.01 to 100)"},
          Case{"timescale 0.001", "usage: timescale"},
          Case{"set Child/Stats.curHealth 1e39", "number out of range"},
          Case{"teleport 1e39 0 0", "bad coordinate '1e39'"}, Case{"teleport 1 2", "usage: teleport"}}) {
        CommandResult r = Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        // Looks for a fragment, because the full message can also hold the path or the rest of the
        // usage text.
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.line << " gave: " << r.output;
    }
    // Both bounds are included, and 0 is accepted although it lies below 0.01.
    for (const char* edge : {"timescale 0", "timescale 0.01", "timescale 100"})
        EXPECT_TRUE(Run(edge).ok) << edge;
}

TEST_F(ConsoleFixture, TuningSetsFieldsAndReportsEachBadEntry) {
    // The first and third keys name the same component by a long and a short path, so the values
    // of both end up on one object.
    Json doc = Json::parse(R"({
        "Main Camera/Child/Stats": {"curHealth": 42, "items": [1]},
        "Nowhere/Stats": {"curHealth": 1},
        "Child/Stats": {"freezeStats": {"curFreeze": 3}, "unknown": 1, "label": 5}
    })");
    std::vector<std::string> errors = Tuning::Apply(world, doc);
    auto* child = GameObject::Find("Child")->GetComponent<Stats>();
    EXPECT_FLOAT_EQ(child->curHealth, 42.0f);
    // A list is replaced as a whole: the three default items give way to the single one.
    EXPECT_EQ(child->items, std::vector<int>{1});
    // The nested value is set even though its neighbours "unknown" and "label" are refused, so one
    // bad entry doesn't stop the others.
    EXPECT_FLOAT_EQ(child->freezeStats.curFreeze, 3.0f);
    // Errors come in document order: the missing object, then the unknown field, then the number
    // given for a string. The size must hold before the entries are indexed.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("no field 'unknown'"), std::string::npos);
    EXPECT_NE(errors[2].find("label"), std::string::npos);
}

TEST_F(ConsoleFixture, StateDumpListsObjectsInHierarchyOrder) {
    Json dump = StateDump::World(world);
    // Four objects exist, but only the two without a parent are listed at the top; the others sit
    // under "children".
    ASSERT_EQ(dump["objects"].size(), 2u);
    EXPECT_EQ(dump["objects"][0]["name"], "Managers");
    // Stats is at index 1 because the object's Transform comes before it.
    EXPECT_EQ(dump["objects"][0]["children"][0]["components"][1]["type"], "Stats");
    EXPECT_EQ(dump["objects"][0]["children"][0]["components"][1]["freezeStats"]["curFreeze"], 10.0);
    EXPECT_EQ(dump["objects"][1]["name"], "Main Camera");
}

}  // namespace
}  // namespace ho::test
