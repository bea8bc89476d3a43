// Records written here read back to the same values, edge values included.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "tests/game/save/SaveTestSupport.h"

namespace ho {
namespace {

// Records are sent through the binary form and the JSON form and compared with what went in.
// RoundTrip encodes and decodes in memory, without touching a file, and on a failed decode reports
// the error and returns a default record so that the test can go on. EdgePlayer supplies one
// record full of extremes to both forms. Where equality cannot tell two values apart, as with NaN
// or the sign of zero, the tests look at the bits or the sign. The JSON reader is also given input
// it must refuse, and each refusal is matched against part of its message.
template <class R>
R RoundTrip(const R& record) {
    const Result<R> decoded = DecodeRecord<R>(EncodeRecord(record));
    EXPECT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    return decoded ? decoded.Value() : R{};
}

PlayerSaveData EdgePlayer() {
    PlayerSaveData p;
    p.curHealth = std::numeric_limits<int32_t>::min();
    p.maxHealth = std::numeric_limits<int32_t>::max();
    p.isDead = true;
    p.totalExp = std::numeric_limits<int64_t>::min();
    p.rewardedStartTimer = std::numeric_limits<int64_t>::max();
    p.lastHouseId = -1;
    p.savePosX = -0.0f;
    p.savePosY = std::numeric_limits<float>::denorm_min();
    p.savePosZ = -std::numeric_limits<float>::infinity();
    p.houses = std::vector<HouseData>{{0, -5, 10, 1, 3, true, 75, false}, {0, 0, 0, 0, 0, false, 0, true}};
    // An array that is present but empty, which must not come back as an absent one.
    p.goldCornsState = std::vector<bool>{};
    p.skinStateValues = std::vector<bool>(300, true);
    // The entries not set below, 4 to 298, stay null: a run of 295 nulls between strings.
    std::vector<std::optional<std::string>> names(300);
    // An empty string has to stay distinct from the null entries.
    names[0] = "";
    names[1] = "Белка";
    names[2] = "松鼠 \xF0\x9F\x90\xBF";
    // Equal to names[1], so the same text occurs twice in one array.
    names[3] = "Белка";
    names[299] = std::string(70000, 'a');  // longer than a one-byte and a two-byte length prefix
    p.skinStateNames = names;
    return p;
}

TEST(SaveRoundTrip, PlayerRecordWithEdgeValues) {
    const PlayerSaveData p = EdgePlayer();
    EXPECT_EQ(RoundTrip(p), p);
    // In C++ -0.0f == 0.0f is true, so a lost sign needs a check of its own.
    EXPECT_TRUE(std::signbit(RoundTrip(p).savePosX));

    // A new record: no arrays at all, and its two non-zero defaults.
    const PlayerSaveData fresh = RoundTrip(PlayerSaveData{});
    EXPECT_EQ(fresh, PlayerSaveData{});
    EXPECT_FALSE(fresh.houses.has_value());
    EXPECT_EQ(fresh.maxGoldCorns, 30);
    EXPECT_EQ(fresh.curQuestId, -1);
}

TEST(SaveRoundTrip, NaNKeepsItsBits) {
    AnalyticsData a;
    // A NaN is not equal even to itself, so the bits are compared. This one has its lowest payload
    // bit set and the next has its sign bit set; a conversion that put a standard NaN in their
    // place would show.
    a.fpsSummary = std::bit_cast<float>(0x7FC00001u);
    a.minsGame = std::bit_cast<float>(0xFFC00000u);
    const AnalyticsData back = RoundTrip(a);
    EXPECT_EQ(std::bit_cast<uint32_t>(back.fpsSummary), 0x7FC00001u);
    EXPECT_EQ(std::bit_cast<uint32_t>(back.minsGame), 0xFFC00000u);
}

TEST(SaveRoundTrip, ManagersRecordWithAndWithoutNestedRecords) {
    EXPECT_EQ(RoundTrip(ManagersSaveData{}), ManagersSaveData{});

    ManagersSaveData m;
    // The middle member is null while its neighbours have values, so absence is tested inside a
    // nested record as well as for a whole one.
    m.itemManagerData = ItemManagerSaveData{std::vector<bool>{true, false}, std::nullopt, -3};
    m.childManagerData = ChildManagerSaveData{4, 1.25f, -0.5f};
    m.seasonManagerData = SeasonManagerSaveData{Season::WINTER, Season::SUMMER, 12.5f};
    EXPECT_EQ(RoundTrip(m), m);

    m.itemManagerData.reset();
    // A negative number forced into the enum must come back as it is, so neither direction may
    // clamp or reject it.
    m.seasonManagerData->curSeason = static_cast<Season>(-2);
    EXPECT_EQ(RoundTrip(m), m);
}

TEST(SaveRoundTrip, AnalyticsRecordWithExtremes) {
    // The values are given by position, so they depend on the order in which AnalyticsData
    // declares its members.
    const AnalyticsData a{std::numeric_limits<int64_t>::min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<int32_t>::max(),
                          0.1f,
                          -1,
                          std::numeric_limits<int32_t>::min(),
                          7,
                          8};
    EXPECT_EQ(RoundTrip(a), a);
}

// Text our reader would refuse never reaches a file: it is written as U+FFFD, as .NET writes
// a lone surrogate.
TEST(SaveRoundTrip, InvalidUtf8IsWrittenAsReplacementCharacters) {
    // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte character that the end of the
    // string cuts off. Each becomes one U+FFFD, the bytes EF BF BD, so 5 bytes grow to 9. The
    // literals are split before the c because it is a hex digit and would otherwise be taken into
    // the escape.
    PlayerSaveData p;
    p.skinStateNames =
        std::vector<std::optional<std::string>>{std::string("ab\xFF"
                                                            "c\xC3")};
    const PlayerSaveData back = RoundTrip(p);
    ASSERT_TRUE(back.skinStateNames.has_value());
    EXPECT_EQ((*back.skinStateNames)[0],
              "ab\xEF\xBF\xBD"
              "c\xEF\xBF\xBD");
}

TEST(SaveRoundTrip, JsonFormKeepsEveryValue) {
    // Dumping and parsing sends the record through real text. That matters for savePosZ, as JSON
    // has no number for infinity.
    const PlayerSaveData p = EdgePlayer();
    const Result<PlayerSaveData> back =
        RecordFromJson<PlayerSaveData>(OrderedJson::parse(RecordToJson(p).dump()));
    ASSERT_TRUE(back.IsOk()) << back.Failure().ToString();
    EXPECT_EQ(back.Value(), p);
}

struct JsonErrorCase {
    const char* json;
    const char* message;
};

TEST(SaveJson, RejectsWhatARecordCannotHold) {
    // The numbers lie just outside their types: 2147483648 is one more than the largest int32,
    // 9223372036854775808 one more than the largest int64, and 1e39 exceeds the largest float,
    // about 3.4e38. For nested values the message must give the whole path, index included.
    const JsonErrorCase cases[] = {
        {R"({"curHealth": 2147483648})", "member 'curHealth': 2147483648 is not an integer"},
        {R"({"curHealth": 1.5})", "member 'curHealth': 1.5 is not an integer"},
        {R"({"totalExp": 9223372036854775808})", "member 'totalExp'"},
        {R"({"isDead": 1})", "member 'isDead': 1 is not true or false"},
        {R"({"savePosX": 1e39})", "member 'savePosX': 1e+39 is not a 32-bit float"},
        {R"({"savePosX": "nan"})", "is not a 32-bit float"},
        {R"({"houses": [{"curFood": "x"}]})", "member 'houses[0].curFood'"},
        {R"({"skinStateNames": [1]})", "member 'skinStateNames[0]': 1 is not a string"},
        {R"({"goldCornsState": {}})", "expected an array or null"},
        {R"({"level": 1, "lvl": 2})", "member 'lvl': is not a member of PlayerManager+SaveData"},
        {R"({"__type": "SaveManager+SaveDataClass"})", "__type is \"SaveManager+SaveDataClass\""},
        {R"([1, 2])", "the record: expected an object"},
        // Left out, a member would be written as zero.
        {R"({"__type": "PlayerManager+SaveData"})",
         "the record: lacks the members curHealth, maxHealth, isDead"},
    };
    for (const JsonErrorCase& c : cases) {
        const Result<PlayerSaveData> record = RecordFromJson<PlayerSaveData>(OrderedJson::parse(c.json));
        // Stops the test on an accepted record, since the next line reads the failure.
        ASSERT_FALSE(record.IsOk()) << c.json;
        EXPECT_NE(record.Failure().message.find(c.message), std::string::npos) << record.Failure().message;
    }
    // The largest float's shortest text is just above it as a double, and still means it.
    OrderedJson largestJson = RecordToJson(PlayerSaveData{});
    // The largest float is about 3.40282347e38. This value lies above it by less than half a float
    // step, so it rounds down to it and must not be refused like 1e39. It is put into a complete
    // record because a missing member is itself an error.
    largestJson["savePosX"] = 3.4028235e38;
    const Result<PlayerSaveData> largest = RecordFromJson<PlayerSaveData>(largestJson);
    ASSERT_TRUE(largest.IsOk()) << largest.Failure().message;
    EXPECT_EQ(largest.Value().savePosX, std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace ho
