/*
 * Feeds the NRBF reader hand-built byte sequences and fixture files, and checks either the graph
 * it returns or the error and offset it fails with. A table of malformed inputs drives one
 * parameterized test; separate tests cut and damage fixtures, lower the limits, and inspect
 * decoded nodes. In the graph, a class's members and an object's values run in parallel, and a
 * value that stands for another object holds an index into the node list.
 */
#include "engine/serial/NrbfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/engine/serial/NrbfBytes.h"

namespace ho {
namespace {

using test::Bytes;
using test::NrbfBytes;

// Paths below the fixtures folder. The truncation test needs each of them to be present, non-empty
// and readable in full.
const char* const FIXTURES[] = {
    "data.dat",
    "ManagersData.dat",
    "analyticsData.dat",
    "edge-empty/data.dat",
    "edge-empty/ManagersData.dat",
    "edge-empty/analyticsData.dat",
    "edge-null/data.dat",
    "edge-null/ManagersData.dat",
    "edge-null/analyticsData.dat",
};

// Byte sequences read best laid out record by record.
// clang-format off
// Header, library 2, then a class "C" (object 1) with one Int32 member "m" = 7.
NrbfBytes ClassStart(int32_t id = 1) {
    // Stops just before the member's value, so the caller appends an Int32 and End(). The header
    // names object 1 as the root; another id needs a further object 1 to be a complete graph.
    NrbfBytes b;
    b.Header(1).Library(2).Byte(5).Int32(id).String("C").Int32(1).String("m").Byte(0).Byte(8).Int32(2);
    return b;
}

// An object[] (id 1) holding one item written by `item`.
template <class F>
Bytes ObjectArrayWith(F item) {
    // The header takes 17 bytes and the array's type, id and length 9, so the item starts at
    // offset 26, the offset expected by the cases built with this.
    NrbfBytes b;
    b.Header(1).Byte(16).Int32(1).Int32(1);
    item(b);
    return b.End();
}

// One broken input and the error it must give. The offset counts bytes from the start of the
// input.
struct MalformedCase {
    const char* name;
    Bytes bytes;
    const char* message;  // a part of the error message
    uint64_t offset;
};

std::vector<MalformedCase> MalformedCases() {
    // Forty arrays, each the only item of the one before. An array record is 9 bytes, so with 33
    // accepted the 34th starts at 17 + 33 * 9 = 314, where the nesting error is expected.
    Bytes deep = NrbfBytes().Header(1);
    for (int i = 0; i < 40; ++i) {
        // The builder starts empty, so the bytes so far are copied in first and the next array is
        // added behind them.
        deep = NrbfBytes().Raw(deep).Byte(16).Int32(i + 1).Int32(1);
    }
    deep = NrbfBytes().Raw(deep).Byte(10);
    for (int i = 0; i < 40; ++i) {
        deep.push_back(11);
    }
    // Expected offsets are sums of field sizes. Header() is 17 bytes and Library(2) is 9, so a
    // class record after both starts at 26; its type byte, id, name "C", member count and name "m"
    // take 13 more, which puts the member's type code at 39. Some errors point at the offending
    // field, others at the start of its record: a repeated object id is reported at 24, where the
    // second string record begins. Changing a name or adding a record to a case moves its offset.
    return {
        {"EmptyFile", {}, "empty input", 0},
        {"MissingHeader", NrbfBytes().Library(2).End(), "no serialization header", 0},
        {"WrongVersion", NrbfBytes().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End(), "format version 2.0", 9},
        {"UnknownRecordType", NrbfBytes().Header().Byte(0x20).End(), "unknown record type 32", 17},
        {"MethodCallRecord", NrbfBytes().Header().Byte(21).End(), "unknown record type 21", 17},
        {"UnknownMemberTypeCode",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(9).Int32(2).End(),
         "unknown member type code 9", 39},
        {"MemberValueOfTheWrongKind",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(1).Int32(2)
             .Byte(15).Int32(3).Int32(0).Byte(8).End(),
         "member 'm' of class 'C' is declared String but holds an array of Int32", 44},
        {"ReferenceToTheWrongKind",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(7).Byte(1).Int32(2)
             .Reference(3).Byte(6).Int32(3).String("x").End(),
         "declared PrimitiveArray(Boolean) but holds a string", 45},
        {"StringArrayItemOfTheWrongKind",
         NrbfBytes().Header().Byte(17).Int32(1).Int32(1).Library(2).Byte(5).Int32(2).String("C").Int32(0).Int32(2)
             .End(),
         "an item of the array with object id 1 is declared String but holds an object of class 'C'", 35},
        {"NullIsNoMemberPrimitive",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(0).Byte(17).Int32(2)
             .End(),
         "invalid primitive type code 17", 40},
        {"DecimalValue",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(0).Byte(5).Int32(2)
             .String("1.5").End(),
         "Decimal values are not supported", 45},
        {"HugeArrayLength", NrbfBytes().Header().Byte(15).Int32(1).Int32(0x7FFFFFFF).Byte(8).End(),
         "array length 2147483647 is outside", 22},
        {"NegativeArrayLength", NrbfBytes().Header().Byte(17).Int32(1).Int32(-1).End(), "array length -1", 22},
        {"ArrayLongerThanFile", NrbfBytes().Header().Byte(15).Int32(1).Int32(1000).Byte(8).Int32(5).End(),
         "file ends inside a primitive array", 27},
        {"HugeStringLength", NrbfBytes().Header().Byte(6).Int32(1).String("abc", 0x7FFFFFFF).End(),
         "longer than the limit", 22},
        {"StringLongerThanFile", NrbfBytes().Header().Byte(6).Int32(1).String("abc", 100).End(),
         "file ends inside a string", 23},
        {"BadLengthPrefix", NrbfBytes().Header().Byte(6).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}).End(),
         "invalid length prefix", 22},
        {"InvalidUtf8", NrbfBytes().Header().Byte(6).Int32(1).String("ok\xC3\x28").End(), "invalid UTF-8 in a string",
         25},
        {"SurrogateInUtf8", NrbfBytes().Header().Byte(6).Int32(1).String("\xED\xA0\x80").End(), "invalid UTF-8", 23},
        {"DanglingReference", ObjectArrayWith([](NrbfBytes& b) { b.Reference(77); }),
         "reference to object id 77, which is never defined", 26},
        {"SelfReferenceCycle", ObjectArrayWith([](NrbfBytes& b) { b.Reference(1); }),
         "reference cycle through object id 1", 26},
        {"TwoObjectCycle",
         NrbfBytes().Header().Byte(16).Int32(1).Int32(1).Reference(2).Byte(16).Int32(2).Int32(1).Reference(1).End(),
         "reference cycle", 40},
        {"DeepNesting", deep, "nested deeper than 32", 17 + 33 * 9},
        {"DuplicateObjectId",
         NrbfBytes().Header().Byte(6).Int32(5).String("a").Byte(6).Int32(5).String("b").Byte(6).Int32(1).String("r")
             .End(),
         "object id 5 defined twice", 24},
        {"ObjectIdZero", NrbfBytes().Header(0).Byte(6).Int32(0).String("a").End(), "object id 0", 17},
        {"UndefinedMetadataId", NrbfBytes().Header().Byte(1).Int32(1).Int32(99).End(), "metadata id 99", 17},
        {"UndefinedLibrary",
         NrbfBytes().Header().Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(0).Byte(8).Int32(3).Int32(7)
             .End(),
         "library id 3, which is not defined", 32},
        {"DuplicateLibrary", NrbfBytes().Header().Library(2).Library(2).End(), "library id 2 defined twice", 26},
        {"DuplicateMemberName",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(2).String("m").String("m").Byte(0)
             .Byte(0).Byte(8).Byte(8).Int32(2).Int32(1).Int32(2).End(),
         "member 'm' appears twice", 26},
        {"MemberCountBeyondFile",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1000).String("m").End(),
         "file ends inside the member names", 37},
        {"RootNeverDefined", NrbfBytes().Header(3).Byte(6).Int32(1).String("a").End(), "root object id 3", 1},
        {"NullRunOutsideArray",
         NrbfBytes().Header().Library(2).Byte(5).Int32(1).String("C").Int32(1).String("m").Byte(2).Int32(2).Byte(13)
             .Byte(2).End(),
         "a run of nulls outside an array", 44},
        {"NullRunPastArrayEnd", ObjectArrayWith([](NrbfBytes& b) { b.Byte(13).Byte(2); }),
         "a run of 2 nulls where 1 items are left", 26},
        {"NullRunOfZero", ObjectArrayWith([](NrbfBytes& b) { b.Byte(14).Int32(0); }), "a run of zero nulls", 26},
        {"ReferenceAtTopLevel", NrbfBytes().Header().Reference(1).End(), "record type 9 outside an object", 17},
        {"HeaderInsideGraph", NrbfBytes().Header().Header().End(), "record type 0 inside the graph", 17},
        {"RankTwoArray", NrbfBytes().Header().Byte(7).Int32(1).Byte(2).Int32(2).Int32(1).Int32(1).Byte(0).Byte(8)
                             .End(),
         "arrays of rank 2 are not supported", 23},
        {"ArrayWithLowerBounds", NrbfBytes().Header().Byte(7).Int32(1).Byte(3).Int32(1).Int32(1).End(),
         "lower bounds are not supported", 22},
        {"TrailingBytes", NrbfBytes().Header().Byte(6).Int32(1).String("a").End().Byte(0).Byte(0),
         "2 bytes after the end record", 25},
        {"MissingEndRecord", NrbfBytes().Header().Byte(6).Int32(1).String("a"), "the end record is missing", 24},
        {"TruncatedHeader", NrbfBytes().Byte(0).Int32(1), "file ends inside the header", 5},
    };
}
// clang-format on

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it only gives the table's cases a suite of their own.
class NrbfReaderMalformed : public testing::TestWithParam<MalformedCase> {};

// The message is matched in part, so its wording around the key phrase may change, but the offset
// must match exactly. The first check has to stop the test, since the others read the failure.
TEST_P(NrbfReaderMalformed, GivesItsErrorAndOffset) {
    const MalformedCase& c = GetParam();
    const Result<NrbfGraph> graph = ReadNrbf(c.bytes);
    ASSERT_FALSE(graph.IsOk());
    EXPECT_NE(graph.Failure().message.find(c.message), std::string::npos) << graph.Failure().message;
    EXPECT_EQ(graph.Failure().offset, c.offset) << graph.Failure().ToString();
    EXPECT_EQ(graph.Failure().kind, ErrorKind::INVALID_DATA);
}

// The case name becomes the test name, so it must be unique in the table and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, NrbfReaderMalformed, testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReader, EveryTruncationOfEveryFixtureIsAnError) {
    for (const char* name : FIXTURES) {
        const Bytes whole = test::ReadFixture(name);
        ASSERT_FALSE(whole.empty()) << name;
        // The whole file must read well first; otherwise the failures below would say nothing
        // about the cut.
        ASSERT_TRUE(ReadNrbf(whole).IsOk()) << name;
        for (size_t length = 0; length < whole.size(); ++length) {
            // The span views the first bytes without copying them. Length 0 is included, and the
            // full length is not.
            const Result<NrbfGraph> graph = ReadNrbf(std::span(whole.data(), length));
            ASSERT_FALSE(graph.IsOk()) << name << " cut to " << length;
            // A missing offset turns into the largest number and fails, so an error from a cut
            // file must carry one. It may equal the length, which is the point where the bytes ran
            // out.
            ASSERT_LE(graph.Failure().offset.value_or(UINT64_MAX), length) << name << " cut to " << length;
        }
    }
}

// Not a substitute for the fuzzer, but runs everywhere: no single damaged byte may crash the
// reader or give an offset outside the file.
TEST(NrbfReader, EverySingleByteDamageIsReadOrRefused) {
    const Bytes whole = test::ReadFixture("data.dat");
    for (size_t at = 0; at < whole.size(); ++at) {
        // In a string's length prefix, 7F is the largest single-byte length, while 80 and FF have
        // the high bit set and make the reader go on to the next byte.
        for (const uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            // A fresh copy each time, so that one byte at most differs from the fixture. Where the
            // value is already there, the input is unchanged.
            Bytes damaged = whole;
            damaged[at] = value;
            const Result<NrbfGraph> graph = ReadNrbf(damaged);
            if (!graph) {
                // Unlike in the truncation test, an error without an offset is accepted here: it
                // counts as 0. The damaged input may also read well, so success is not checked.
                ASSERT_LE(graph.Failure().offset.value_or(0), damaged.size()) << at;
            }
        }
    }
}

TEST(NrbfReader, EnforcesRecordAndMemberLimits) {
    NrbfLimits limits;
    // The input holds three string records, one more than allowed.
    limits.maxRecords = 2;
    const Bytes three = NrbfBytes()
                            .Header()
                            .Byte(6)
                            .Int32(1)
                            .String("a")
                            .Byte(6)
                            .Int32(2)
                            .String("b")
                            .Byte(6)
                            .Int32(3)
                            .String("c")
                            .End();
    const Result<NrbfGraph> records = ReadNrbf(three, limits);
    ASSERT_FALSE(records.IsOk());
    EXPECT_NE(records.Failure().message.find("more than 2 records"), std::string::npos);

    // Back to the defaults, so that each part tests one limit alone.
    limits = {};
    limits.maxMembers = 0;
    const Result<NrbfGraph> members = ReadNrbf(ClassStart().Int32(7).End().bytes(), limits);
    ASSERT_FALSE(members.IsOk());
    // The allowed range includes both ends: with a maximum of 0, a class without members would
    // still be inside it.
    EXPECT_NE(members.Failure().message.find("member count 1 is outside 0..0"), std::string::npos);

    limits = {};
    // The header alone is 17 bytes, so this input is over the limit whatever follows.
    limits.maxInputBytes = 10;
    EXPECT_FALSE(ReadNrbf(ClassStart().Int32(7).End().bytes(), limits).IsOk());
}

TEST(NrbfReader, ReadsTheTypicalFixtureIntoPlainRecords) {
    const Result<NrbfGraph> read = ReadNrbf(test::ReadFixture("data.dat"));
    ASSERT_TRUE(read.IsOk()) << read.Failure().ToString();
    const NrbfGraph& graph = read.Value();
    const NrbfNode& root = graph.nodes[graph.root];
    ASSERT_EQ(root.kind, NrbfNodeKind::OBJECT);
    EXPECT_EQ(graph.ClassOf(root).name, "PlayerManager+SaveData");
    ASSERT_EQ(graph.ClassOf(root).members.size(), 40u);
    EXPECT_EQ(graph.ClassOf(root).members[21].type.className, "PlayerManager+HouseData[]");
    ASSERT_EQ(graph.libraries.size(), 1u);
    EXPECT_EQ(graph.libraries[0].name,
              "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");

    // Value 21 belongs to member 21, whose declared type was checked above. Its index leads to the
    // array's node, whose own values lead on to the three houses.
    const NrbfNode& houses = graph.nodes[root.values[21].index];
    ASSERT_EQ(houses.kind, NrbfNodeKind::BINARY_ARRAY);
    ASSERT_EQ(houses.values.size(), 3u);
    // The later two hollows reuse the first one's metadata: one class, three objects.
    EXPECT_EQ(graph.nodes[houses.values[0].index].classIndex, graph.nodes[houses.values[2].index].classIndex);
    // Object ids are signed and come from the file; they are not positions in the node list.
    EXPECT_EQ(graph.nodes[houses.values[2].index].objectId, -9);

    const NrbfNode& names = graph.nodes[root.values[39].index];
    ASSERT_EQ(names.kind, NrbfNodeKind::STRING_ARRAY);
    // length counts items, while values counts entries, and a run of nulls is one entry: 1 + 1 + 3
    // + 1 + 2 items make 8, in 6 entries.
    EXPECT_EQ(names.length, 8u);
    // "default", "скин", a run of three nulls, "default" again (the same node), two more.
    ASSERT_EQ(names.values.size(), 6u);
    EXPECT_EQ(names.values[2].kind, NrbfValueKind::NULL_RUN);
    // For a run of nulls, index holds the number of nulls, not a node. Code that follows index
    // must look at kind first.
    EXPECT_EQ(names.values[2].index, 3u);
    // A repeated string is a reference to the first one, so both entries share a node and no text
    // is stored twice.
    EXPECT_EQ(names.values[3].index, names.values[0].index);
    EXPECT_EQ(graph.nodes[names.values[1].index].text, "скин");
    // A character of four UTF-8 bytes, kept as written.
    EXPECT_EQ(graph.nodes[names.values[5].index].text, "\xF0\x9D\x84\x9E");
}

TEST(NrbfReader, KeepsBooleanBytesAndCharsAsWritten) {
    // Byte sequences read best laid out record by record.
    // clang-format off
    // A class without member types: each value is a MemberPrimitiveTyped record.
    const Bytes bytes = NrbfBytes()
                            .Header()
                            .Library(2)
                            .Byte(3).Int32(1).String("C").Int32(2).String("flag").String("letter").Int32(2)
                            .Byte(8).Byte(1).Byte(2)
                            .Byte(8).Byte(3).Raw({0xD0, 0xAF})
                            .End();
    // clang-format on
    const Result<NrbfGraph> read = ReadNrbf(bytes);
    ASSERT_TRUE(read.IsOk()) << read.Failure().ToString();
    const NrbfNode& root = read.Value().nodes[read.Value().root];
    // Record type 3 carries no member types, so each value brings its own type code, which the
    // checks below read back.
    EXPECT_FALSE(read.Value().ClassOf(root).hasMemberTypes);
    EXPECT_EQ(root.values[0].primitive, PrimitiveType::BOOLEAN);
    // The byte in the file was 2. It is kept and not turned into 1, so the original byte can still
    // be told.
    EXPECT_EQ(root.values[0].bits, 2u);
    EXPECT_EQ(root.values[1].primitive, PrimitiveType::CHAR);
    // D0 AF is two-byte UTF-8: the low five bits of D0 give 10 hex, the low six of AF give 2F, and
    // 10 shifted left by 6 plus 2F is 42F.
    EXPECT_EQ(root.values[1].bits, 0x42Fu);  // 'Я'
}

// Byte sequences read best laid out record by record.
// clang-format off
TEST(NrbfReader, NullsStayCompactWhateverTheirLengthAndForm) {
    // 1,048,576 items from 32 bytes of input: 17 of header, 9 of array, 5 for the run and 1 for
    // the end. Storing one value per null would let such a tiny file claim a great deal of memory.
    const Bytes longRun = NrbfBytes().Header().Byte(17).Int32(1).Int32(1 << 20).Byte(14).Int32(1 << 20).End();
    // Single nulls, short runs and long runs side by side are one run too.
    NrbfBytes mixed;
    // The length is written as the sum of its parts: single nulls, a run with a one-byte count, a
    // run with a four-byte count, and the closing string.
    mixed.Header().Byte(16).Int32(1).Int32(10000 + 2 + 300 + 1);
    for (int i = 0; i < 10000; ++i) {
        mixed.Byte(10);
    }
    // The string shows that the merged run ends where it should: 10000 + 2 + 300 nulls become one
    // entry of 10302, and the string is the second entry.
    mixed.Byte(13).Byte(2).Byte(14).Int32(300).Byte(6).Int32(2).String("end").End();
    // clang-format on
    for (const auto& [bytes, length, values, nulls] :
         {std::tuple{longRun, 1u << 20, 1u, 1u << 20}, std::tuple{mixed.bytes(), 10303u, 2u, 10302u}}) {
        const Result<NrbfGraph> read = ReadNrbf(bytes);
        ASSERT_TRUE(read.IsOk()) << read.Failure().ToString();
        const NrbfNode& array = read.Value().nodes[read.Value().root];
        EXPECT_EQ(array.length, length);
        // Must stop the test on a mismatch, because the lines below read the first entry.
        ASSERT_EQ(array.values.size(), values);
        EXPECT_EQ(array.values[0].kind, NrbfValueKind::NULL_RUN);
        EXPECT_EQ(array.values[0].index, nulls);
    }
}

}  // namespace
}  // namespace ho
