/*
 * Checks that a type which lists its fields and methods to a Reflector can be turned into JSON,
 * read and changed by name, and called by name. The lookups take a function that does the listing
 * and return a handle to one field or method. Handles work on the object itself, so writes show up
 * in it at once. Writes and calls return an error text, which is empty on success.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflect.h"

namespace ho::test {
namespace {

// Written to JSON as its number, so ANGRY appears as 1.
enum class Mood { CALM, ANGRY };

struct Inner {
    float curFreeze = 0.5f;
    std::vector<int> counts{1, 2};
    void Reflect(Reflector& r) {
        r.Field("curFreeze", curFreeze);
        r.Field("counts", counts);
    }
};

// One field for each kind of value the reflection supports here; the defaults appear literally in
// the expected JSON.
struct Outer {
    int level = 3;
    bool alive = true;
    std::string label = "oak";
    Mood mood = Mood::ANGRY;
    Vector3 where{1, 2, 3};
    Inner inner;
    std::map<int, bool> skins{{0, true}, {4, false}};
    // Uses level so that the result proves the call reached this very object.
    int Add(int a, int b) { return a + b + level; }
    // The order of these calls is the order of the keys in the JSON.
    void Reflect(Reflector& r) {
        r.Field("level", level);
        r.Field("alive", alive);
        r.Field("label", label);
        r.Field("mood", mood);
        r.Field("where", where);
        r.Field("inner", inner);
        r.Field("skins", skins);
        r.Method("Add", this, &Outer::Add);
    }
};

TEST(Reflect, RecordsBecomeJsonInDeclarationOrder) {
    Outer o;
    Json j = ToJson(o);
    // JSON keys must be strings, so the map's integer keys 0 and 4 become "0" and "4".
    EXPECT_EQ(j.dump(), R"({"level":3,"alive":true,"label":"oak","mood":1,"where":[1.0,2.0,3.0],)"
                        R"("inner":{"curFreeze":0.5,"counts":[1,2]},"skins":{"0":true,"4":false}})");
    Inner i;
    // 0.1f widened to a double would print as 0.10000000149011612, so the writer has to shorten it
    // as a float.
    i.curFreeze = 0.1f;
    EXPECT_EQ(ToJson(i)["curFreeze"].dump(), "0.1") << "floats print as their shortest form";
}

TEST(Reflect, NestedPathsReadAndWriteInPlace) {
    Outer o;
    auto reflect = [&](Reflector& r) { o.Reflect(r); };
    auto freeze = FindField(reflect, "inner")->Member("curFreeze");
    ASSERT_TRUE(freeze);
    EXPECT_EQ(freeze->Set(0.25), "");
    EXPECT_FLOAT_EQ(o.inner.curFreeze, 0.25f);

    auto y = FindField(reflect, "where")->Member("y");
    EXPECT_EQ(y->Set(7), "");
    EXPECT_FLOAT_EQ(o.where.y, 7.0f);

    auto counts = FindField(reflect, "inner")->Member("counts");
    EXPECT_EQ(counts->Length(), 2u);
    EXPECT_EQ(counts->Element(1)->Get(), 2);
    // One past the end gives a null handle, not an error text.
    EXPECT_EQ(counts->Element(2), nullptr);
    // A map entry is reached as a member, by its key written as text.
    EXPECT_EQ(FindField(reflect, "skins")->Member("4")->Get(), false);
}

// std::vector<bool> packs its flags into bits and can't hand out a bool reference, so it needs a
// path of its own through the reflection.
TEST(Reflect, AListOfFlagsIsWrittenWholeAndByElement) {
    std::vector<bool> stops{true, false};
    auto reflect = [&](Reflector& r) { r.Field("stops", stops); };
    // Setting the whole list may also change its length, here from two to three.
    EXPECT_EQ(FindField(reflect, "stops")->Set(Json::array({false, true, true})), "");
    EXPECT_EQ(stops, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(FindField(reflect, "stops")->Element(0)->Set(true), "");
    EXPECT_TRUE(stops[0]);
    // The 2 isn't a flag. Had the list been resized or filled before the check, it would now have
    // two entries instead of three.
    EXPECT_NE(FindField(reflect, "stops")->Set(Json::array({true, 2})), "");
    EXPECT_EQ(stops, (std::vector<bool>{true, true, true})) << "a bad element changes nothing";
}

TEST(Reflect, BadValuesAreRefusedWithAReason) {
    Outer o;
    auto reflect = [&](Reflector& r) { o.Reflect(r); };
    struct Case {
        const char* field;
        Json value;
        const char* reason;
    };
    // Nothing is converted silently: 1.5 isn't cut to 1, and 1 isn't taken for true. 5000000000 is
    // a whole number but exceeds the int maximum of 2147483647.
    for (const Case& c : {Case{"level", "three", "expected an integer"}, Case{"level", 1.5, "expected an integer"},
                          Case{"alive", 1, "expected true or false"}, Case{"where", Json::array({1, 2}), "vector of 3"},
                          Case{"level", 5000000000LL, "out of range"}}) {
        std::string error = FindField(reflect, c.field)->Set(c.value);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.field << " <- " << c.value << ": " << error;
    }
    EXPECT_EQ(o.level, 3) << "a refused value changes nothing";
}

TEST(Reflect, MethodsParseTheirArgumentsByDeclaredType) {
    Outer o;
    auto add = FindMethod([&](Reflector& r) { o.Reflect(r); }, "Add");
    ASSERT_TRUE(add);
    EXPECT_EQ(add->parameterTypes, (std::vector<std::string>{"int", "int"}));
    Json result;
    EXPECT_EQ(add->invoke({1, 2}, result), "");
    // 1 plus 2 plus the default level of 3.
    EXPECT_EQ(result, 6);
    EXPECT_NE(add->invoke({1}, result), "");
    // Arguments are counted from 1 in the message, so the bad "x" is argument 2.
    EXPECT_NE(add->invoke({1, "x"}, result).find("argument 2"), std::string::npos);
}

}  // namespace
}  // namespace ho::test
