// The files .NET's BinaryFormatter wrote: we read exactly the values it read back, and writing
// those values gives its bytes exactly.
#include <gtest/gtest.h>

#include "tests/game/save/SaveTestSupport.h"

namespace ho {
namespace {

using test::RecordKind;

struct FixtureCase {
    std::string set;  // "", "edge-empty/" or "edge-null/"
    // Points into RECORD_KINDS, which must outlive the cases.
    const RecordKind* kind;
};

// GoogleTest finds this by argument type and prints the file name in failures in place of the
// struct's raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* os) {
    *os << c.set << c.kind->fileName;
}

// Pairs each of the three sets with each record kind, so a new kind needs its file in all three.
std::vector<FixtureCase> AllFixtures() {
    std::vector<FixtureCase> cases;
    for (const char* set : {"", "edge-empty/", "edge-null/"}) {
        for (const RecordKind& kind : test::RECORD_KINDS) {
            cases.push_back({set, &kind});
        }
    }
    return cases;
}

class SaveFixture : public testing::TestWithParam<FixtureCase> {
protected:
    // Bytes and Values read two files of one base name: the serialized record and the values it
    // stands for.
    test::Bytes Bytes() const {
        return test::ReadFixture(GetParam().set + GetParam().kind->fileName + ".dat");
    }
    OrderedJson Values() const {
        return OrderedJson::parse(
            test::ReadFixtureText(GetParam().set + GetParam().kind->fileName + ".json"));
    }
};

TEST_P(SaveFixture, DecodesToTheValuesDotNetReadBack) {
    const Result<OrderedJson> decoded = GetParam().kind->decode(Bytes());
    ASSERT_TRUE(decoded.IsOk()) << decoded.Failure().ToString();
    EXPECT_TRUE(test::SameJson(decoded.Value(), Values()));
}

TEST_P(SaveFixture, EncodingThoseValuesGivesTheSameBytes) {
    const Result<test::Bytes> encoded = GetParam().kind->encode(Values());
    ASSERT_TRUE(encoded.IsOk()) << encoded.Failure().ToString();
    // Compares whole files, so ids, record order and null runs must match as well as the values.
    EXPECT_EQ(encoded.Value(), Bytes());
}

INSTANTIATE_TEST_SUITE_P(DotNet, SaveFixture, testing::ValuesIn(AllFixtures()), [](const auto& info) {
    std::string name = info.param.set + info.param.kind->fileName;
    // Test names may hold just letters, digits and underscores, so "edge-null/" becomes
    // "edgenull". The cast keeps isalnum defined for negative chars.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
});

}  // namespace
}  // namespace ho
