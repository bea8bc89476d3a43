// Other valid ways of writing the same records (another library name, no metadata reuse,
// single nulls, inline values, classes without member types, other class names) decode to the
// same values; and what the codec decides about odd values.
#include <gtest/gtest.h>

#include <bit>

#include "game/save/RecordCodec.h"
#include "tests/game/save/SaveTestSupport.h"

namespace ho {
namespace {

using test::Bytes;
using test::NrbfBytes;
using test::Splice;

// Takes `from` up to but not including `to`; both must lie within the bytes, as nothing checks
// them.
Bytes Slice(const Bytes& bytes, size_t from, size_t to) {
    return Bytes(bytes.begin() + from, bytes.begin() + to);
}

// Byte offsets in the typical data.dat (see data.records beside it).
constexpr size_t LIBRARY_NAME = 0x16;
// Also where the root class record starts, as the record after the library.
constexpr size_t LIBRARY_NAME_END = 0x5d;
// The member's value is a 5-byte reference: a type byte and a 4-byte id.
constexpr size_t GOLD_CORNS_MEMBER = 0x30e;
constexpr size_t FIRST_HOUSE_CLASS = 0x37d;
constexpr size_t FIRST_HOUSE_VALUES = 0x401;
// Later hollows reuse the first one's metadata: a 9-byte head (type, object id, metadata id) and
// 26 bytes of values, so 0x41b + 35 = 0x43e.
constexpr size_t SECOND_HOUSE = 0x41b;
constexpr size_t THIRD_HOUSE = 0x43e;
constexpr size_t GOLD_CORNS_ARRAY = 0x461;
constexpr size_t SKIN_VALUES_ARRAY = 0x470;
constexpr size_t NULL_RUN = 0x4a5;
constexpr size_t REPEATED_STRING = 0x4a7;
constexpr size_t IS_DEAD = 0x2c3;

// Copies the first hollow's class description without its values and puts `id` after the type
// byte. It can then replace another hollow's 9-byte head while that hollow's values stay in place.
// The memcpy writes the host's byte order, which must be little-endian as in the format.
Bytes FullHouseClass(const Bytes& data, int32_t id) {
    Bytes record = Slice(data, FIRST_HOUSE_CLASS, FIRST_HOUSE_VALUES);
    std::memcpy(record.data() + 1, &id, 4);
    return record;
}

// `rewrite` gets the original file and returns the same record written differently.
struct FormCase {
    const char* name;
    std::function<Bytes(const Bytes&)> rewrite;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerRecordForms : public testing::TestWithParam<FormCase> {};

// Re-encoding what we decoded gives .NET's bytes again only if every value came through.
TEST_P(PlayerRecordForms, DecodeToTheSameValues) {
    const Bytes data = test::ReadFixture("data.dat");
    const Bytes variant = GetParam().rewrite(data);
    // Guards against a rewrite that changes nothing, which would pass without testing anything.
    ASSERT_NE(variant, data);
    const Result<PlayerSaveData> decoded = DecodePlayerSaveData(variant);
    ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    EXPECT_EQ(EncodePlayerSaveData(decoded.Value()), data);
}

// Byte sequences read best laid out record by record.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerRecordForms,
    testing::Values(
        FormCase{"OtherLibraryName",
                 [](const Bytes& d) {
                     // The replaced range includes the length prefix, because String writes its
                     // own.
                     return Splice(d, LIBRARY_NAME, LIBRARY_NAME_END - LIBRARY_NAME,
                                   NrbfBytes().String("Game.Scripts, Version=2.0.0.0"));
                 }},
        FormCase{"EveryHollowWithItsOwnMetadata",
                 [](const Bytes& d) {
                     // The third hollow goes first: a splice shifts what comes after it, so
                     // SECOND_HOUSE is still right for the next one.
                     const Bytes third = Splice(d, THIRD_HOUSE, 9, FullHouseClass(d, -9));
                     return Splice(third, SECOND_HOUSE, 9, FullHouseClass(d, -8));
                 }},
        FormCase{"SingleNullsInsteadOfARun", [](const Bytes& d) { return Splice(d, NULL_RUN, 2, {10, 10, 10}); }},
        FormCase{"RepeatedStringWrittenAgain",
                 [](const Bytes& d) {
                     // The 5-byte reference becomes a full string record with an id of its own, so
                     // equal strings need not share one object.
                     return Splice(d, REPEATED_STRING, 5, NrbfBytes().Byte(6).Int32(12).String("default"));
                 }},
        FormCase{"ArrayInlineInsteadOfReferenced",
                 [](const Bytes& d) {
                     const Bytes array = Slice(d, GOLD_CORNS_ARRAY, SKIN_VALUES_ARRAY);
                     // Removed from its later place before it is inserted at the member, which
                     // lies earlier in the file and so keeps its offset.
                     const Bytes moved = Splice(d, GOLD_CORNS_ARRAY, array.size(), {});
                     return Splice(moved, GOLD_CORNS_MEMBER, 5, array);
                 }},
        FormCase{"BareAndNamespacedClassNames", [](const Bytes& d) {
                     // The hollow class as "HouseData", the root as "Game.PlayerManager+SaveData".
                     const Bytes houses = Splice(d, FIRST_HOUSE_CLASS + 5, 24, NrbfBytes().String("HouseData"));
                     // Offset 0x62 follows the root record's type byte and id at 0x5d; 23 is the
                     // length prefix plus 22 characters. It lies before the hollows, so the first
                     // splice has not moved it.
                     return Splice(houses, 0x62, 23, NrbfBytes().String("Game.PlayerManager+SaveData"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Byte sequences read best laid out record by record.
// clang-format off
// A peer that writes no member types (every value a MemberPrimitiveTyped record), in another
// order, with a member we do not know and without some we do.
TEST(RecordForms, MembersAreMatchedByNameWithDefaultsForMissingOnes) {
    // Each value carries its own type: 8 then 8 is an Int32, 8 then 11 a Single and 8 then 9 an
    // Int64. A reader must use that type even for the unknown sessionTime, to find where the next
    // member begins.
    const Bytes bytes = NrbfBytes()
                            .Header()
                            .Library(2, "Other")
                            .Byte(3).Int32(1).String("AnalyticsData").Int32(3)
                            .String("deaths").String("sessionTime").String("startTimerValue").Int32(2)
                            .Byte(8).Byte(8).Int32(4)
                            .Byte(8).Byte(11).Single(24.0f)
                            .Byte(8).Byte(9).Int64(-5)
                            .End();
    const Result<AnalyticsData> decoded = DecodeAnalyticsData(bytes);
    ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    // Starts from the defaults, so the comparison also covers the members the bytes leave out.
    AnalyticsData expected;
    expected.deaths = 4;
    expected.startTimerValue = -5;
    EXPECT_EQ(decoded.Value(), expected);

    // A player record with only "level" still gets the new record's other defaults.
    const Bytes player = NrbfBytes()
                             .Header()
                             .Library()
                             .Byte(5).Int32(1).String("PlayerManager+SaveData").Int32(1).String("level").Byte(0)
                             .Byte(8).Int32(2).Int32(9)
                             .End();
    const Result<PlayerSaveData> few = DecodePlayerSaveData(player);
    ASSERT_TRUE(few.IsOk()) << few.Failure().ToString();
    PlayerSaveData defaults;
    defaults.level = 9;
    EXPECT_EQ(few.Value(), defaults);
    // Written as numbers because both sides of the comparison above would follow a changed default
    // together.
    EXPECT_EQ(few.Value().maxGoldCorns, 30);
    EXPECT_EQ(few.Value().curQuestId, -1);
}

TEST(RecordForms, SeasonAsPlainIntegerOrUnderItsBareName) {
    // Builds a managers record holding just the season. `curSeason` supplies what follows the
    // member's name: its type, the library id and the value.
    const auto managers = [](const Bytes& curSeason) {
        return NrbfBytes()
            .Header()
            .Library()
            .Byte(5).Int32(1).String("SaveManager+SaveDataClass").Int32(1).String("seasonManagerData").Byte(4)
            .String("SeasonManager+SaveDataClass").Int32(2).Int32(2)
            .Byte(5).Int32(3).String("SeasonManager+SaveDataClass").Int32(1).String("curSeason")
            .Raw(curSeason)
            .End();
    };
    // The type says primitive Int32, so the value 1 follows the library id directly.
    const Bytes asInt = managers(NrbfBytes().Byte(0).Byte(8).Int32(2).Int32(1));
    // The same 1 wrapped as .NET writes an enum: an object of class "Season" with the single
    // member value__.
    const Bytes asStruct = managers(NrbfBytes().Byte(4).String("Season").Int32(2).Int32(2).Byte(5).Int32(-4)
                                        .String("Season").Int32(1).String("value__").Byte(0).Byte(8).Int32(2)
                                        .Int32(1));
    for (const Bytes& bytes : {asInt, asStruct}) {
        const Result<ManagersSaveData> decoded = DecodeManagersSaveData(bytes);
        ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
        ASSERT_TRUE(decoded.Value().seasonManagerData.has_value());
        EXPECT_EQ(decoded.Value().seasonManagerData->curSeason, Season::WINTER);
        // A manager missing from the file stays empty and is not filled with defaults.
        EXPECT_FALSE(decoded.Value().itemManagerData.has_value());
    }
}

// The codec reports what the file holds; the game's load judges it.
// clang-format on
TEST(RecordDecisions, BooleanBytesOtherThanZeroAndOneReadAsTrue) {
    Bytes data = test::ReadFixture("data.dat");
    data[IS_DEAD] = 0x02;
    // The array's head takes 10 bytes (type 1, id 4, length 4, element type 1), so item 1 is at
    // 11. Together with isDead this covers both a class member and an array item.
    data[GOLD_CORNS_ARRAY + 11] = 0xFF;  // the second golden acorn, false in the fixture
    const Result<PlayerSaveData> decoded = DecodePlayerSaveData(data);
    ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    EXPECT_TRUE(decoded.Value().isDead);
    EXPECT_TRUE((*decoded.Value().goldCornsState)[1]);
}

TEST(RecordDecisions, SeasonOutsideItsMembersIsKept) {
    Bytes managers = test::ReadFixture("ManagersData.dat");
    // Changes the low byte of a little-endian Int32.
    managers[0x2a4] = 7;  // curSeason's value__
    const Result<ManagersSaveData> decoded = DecodeManagersSaveData(managers);
    ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    EXPECT_EQ(static_cast<int32_t>(decoded.Value().seasonManagerData->curSeason), 7);
    // The number must come through in JSON and when encoded again, so an unknown season is not
    // lost on the way.
    EXPECT_EQ(RecordToJson(decoded.Value())["seasonManagerData"]["curSeason"], 7);
    EXPECT_EQ(EncodeManagersSaveData(decoded.Value()), managers);
}

// Bytes that must fail to decode. `message` need only be part of the error text, and `offset` is
// where the offending value starts, with 0 meaning that it is not compared.
struct TypedErrorCase {
    const char* name;
    Bytes bytes;
    std::function<Result<void>(std::span<const uint8_t>)> decode;
    const char* message;
    uint64_t offset;
};

void PrintTo(const TypedErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Hides the record type, so one table can hold cases for different records. A decoded value is
// dropped, while a failure keeps its message and offset.
template <SaveRecord R>
std::function<Result<void>(std::span<const uint8_t>)> Decoder() {
    return [](std::span<const uint8_t> bytes) -> Result<void> {
        Result<R> r = DecodeRecord<R>(bytes);
        return r ? Result<void>() : Result<void>(r.Failure());
    };
}

// Byte sequences read best laid out record by record.
// clang-format off
// A string array of `count` items that all reference one string of `length` bytes.
Bytes RepeatedSkinNames(int32_t count, size_t length) {
    // A small file that would grow large: 20000 items of 4096 characters are about 82 million
    // characters, yet each item after the first takes 5 bytes, roughly 104 KB in all.
    NrbfBytes b;
    b.Header().Library().Byte(5).Int32(1).String("PlayerManager+SaveData").Int32(1).String("skinStateNames").Byte(6)
        .Int32(2).Reference(3).Byte(17).Int32(3).Int32(count).Byte(6).Int32(4).String(std::string(length, 'x'));
    // Starts at 1 because the first item is the string record itself, with id 4.
    for (int32_t i = 1; i < count; ++i) {
        b.Reference(4);
    }
    return b.End();
}

std::vector<TypedErrorCase> TypedErrors() {
    Bytes nullHouse = test::ReadFixture("data.dat");
    // Replaces the second hollow's whole 35 bytes by a single null record. The third still finds
    // its metadata, which the first hollow holds.
    nullHouse = Splice(nullHouse, SECOND_HOUSE, 0x43e - SECOND_HOUSE, {10});
    // In the handmade cases the offset grows with the class header before the value: 52 bytes in
    // both cases at 78, and 56 in the nested one at 82.
    return {
        {"WrongMemberType",
         NrbfBytes().Header().Library().Byte(5).Int32(1).String("AnalyticsScript+AnalyticsData").Int32(1)
             .String("deaths").Byte(0).Byte(9).Int32(2).Int64(3).End(),
         Decoder<AnalyticsData>(), "member 'deaths' of AnalyticsScript+AnalyticsData holds a Int64, expected Int32",
         78},
        {"StringWhereBooleanArrayBelongs",
         NrbfBytes().Header().Library().Byte(5).Int32(1).String("PlayerManager+SaveData").Int32(1)
             .String("goldCornsState").Byte(2).Int32(2).Byte(6).Int32(3).String("yes").End(),
         Decoder<PlayerSaveData>(), "member 'goldCornsState' of PlayerManager+SaveData holds a string", 78},
        {"OtherRecordAtTheRoot", test::ReadFixture("ManagersData.dat"), Decoder<PlayerSaveData>(),
         "the root object holds an object of class SaveManager+SaveDataClass, expected an object of class "
         "PlayerManager+SaveData",
         0x5d},
        {"NestedRecordOfAnotherClass",
         NrbfBytes().Header().Library().Byte(5).Int32(1).String("SaveManager+SaveDataClass").Int32(1)
             .String("itemManagerData").Byte(2).Int32(2).Byte(5).Int32(3).String("ChildManager+SaveDataClass")
             .Int32(0).Int32(2).End(),
         Decoder<ManagersSaveData>(), "member 'itemManagerData' of SaveManager+SaveDataClass holds an object of class "
         "ChildManager+SaveDataClass",
         82},
        {"NullHollow", nullHouse, Decoder<PlayerSaveData>(), "holds null among its items", SECOND_HOUSE},
        {"OneStringReferencedTooOften", RepeatedSkinNames(20000, 4096), Decoder<PlayerSaveData>(),
         "expands to more data than its size allows", 0},
    };
}

class RecordTypedErrors : public testing::TestWithParam<TypedErrorCase> {};

// Requires the error to say what was wrong and where, not merely that decoding failed.
TEST_P(RecordTypedErrors, NameTheMemberAndItsOffset) {
    const TypedErrorCase& c = GetParam();
    const Result<void> decoded = c.decode(c.bytes);
    ASSERT_FALSE(decoded.IsOk());
    EXPECT_NE(decoded.Failure().message.find(c.message), std::string::npos) << decoded.Failure().message;
    // The expansion limit concerns the file as a whole, so its case gives no offset.
    if (c.offset != 0) {
        EXPECT_EQ(decoded.Failure().offset, c.offset) << decoded.Failure().ToString();
    }
}

// clang-format on
INSTANTIATE_TEST_SUITE_P(Table, RecordTypedErrors, testing::ValuesIn(TypedErrors()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ho
