#include "engine/serial/NrbfWriter.h"

#include <gtest/gtest.h>

#include "engine/serial/NrbfReader.h"
#include "tests/engine/serial/NrbfBytes.h"

namespace ho {
namespace {

using test::Bytes;
using test::NrbfBytes;

// A string array whose items are the given texts; nullptr is a null item.
NrbfGraph StringArray(std::initializer_list<const char*> items) {
    NrbfGraph graph;
    graph.nodes.emplace_back();
    graph.nodes[0].kind = NrbfNodeKind::STRING_ARRAY;
    graph.nodes[0].length = static_cast<uint32_t>(items.size());
    for (const char* item : items) {
        if (item == nullptr) {
            graph.nodes[0].values.push_back(NrbfValue::Null());
            continue;
        }
        uint32_t node = 0;
        for (uint32_t i = 1; i < graph.nodes.size(); ++i) {
            if (graph.nodes[i].text == item) {
                node = i;
            }
        }
        if (node == 0) {
            node = static_cast<uint32_t>(graph.nodes.size());
            graph.nodes.emplace_back().kind = NrbfNodeKind::STRING;
            graph.nodes.back().text = item;
        }
        graph.nodes[0].values.push_back(NrbfValue::Node(node));
    }
    return graph;
}

struct NullRunCase {
    uint32_t nulls;
    Bytes encoded;  // the record(s) the run becomes
};

class NrbfWriterNullRuns : public testing::TestWithParam<NullRunCase> {};

TEST_P(NrbfWriterNullRuns, UseTheShortestNullRecord) {
    const NullRunCase& c = GetParam();
    NrbfGraph graph;
    graph.nodes.emplace_back();
    graph.nodes[0].kind = NrbfNodeKind::STRING_ARRAY;
    graph.nodes[0].length = c.nulls;
    graph.nodes[0].values.assign(c.nulls, NrbfValue::Null());
    const Bytes expected = NrbfBytes().Header().Byte(17).Int32(1).Int32(c.nulls).Raw(c.encoded).End();
    const Bytes written = WriteNrbf(graph);
    EXPECT_EQ(written, expected);
    const Result<NrbfGraph> read = ReadNrbf(written);
    ASSERT_TRUE(read.IsOk());
    EXPECT_EQ(read.Value().nodes[0].length, c.nulls);
}

INSTANTIATE_TEST_SUITE_P(Table, NrbfWriterNullRuns,
                         testing::Values(NullRunCase{1, {10}}, NullRunCase{2, {13, 2}},
                                         NullRunCase{255, {13, 255}}, NullRunCase{256, {14, 0, 1, 0, 0}}));

// BinaryFormatter's id counter advances each time an object is met, except when it is the
// object met just before; a string met again is referenced, not written again.
TEST(NrbfWriter, NumbersRepeatedStringsLikeBinaryFormatter) {
    const Bytes written = WriteNrbf(StringArray({"a", "a", nullptr, "a", "b", "a"}));
    // Byte sequences read best laid out record by record.
    // clang-format off
    const Bytes expected = NrbfBytes()
                               .Header()
                               .Byte(17).Int32(1).Int32(6)
                               .Byte(6).Int32(2).String("a")
                               .Reference(2)  // met just before: the counter stays
                               .Byte(10)
                               .Reference(2)  // still the last object met
                               .Byte(6).Int32(3).String("b")
                               .Reference(2)  // met again after "b": the counter moves on
                               .End();
    // clang-format on
    EXPECT_EQ(written, expected);
}

TEST(NrbfWriter, WritesTheLibraryNameItIsGiven) {
    NrbfGraph graph;
    graph.classes.push_back(
        {"Thing", 0, true, {{"n", {BinaryType::PRIMITIVE, PrimitiveType::INT32, {}, 0}}}});
    graph.nodes.emplace_back().values.push_back(NrbfValue::Primitive(PrimitiveType::INT32, 5));
    NrbfWriterOptions options;
    options.libraryName = "Peer, Version=1.2.3.4";
    // Byte sequences read best laid out record by record.
    // clang-format off
    const Bytes expected = NrbfBytes()
                               .Header()
                               .Library(2, "Peer, Version=1.2.3.4")
                               .Byte(5).Int32(1).String("Thing").Int32(1).String("n").Byte(0).Byte(8).Int32(2)
                               .Int32(5)
                               .End();
    // clang-format on
    EXPECT_EQ(WriteNrbf(graph, options), expected);
}

}  // namespace
}  // namespace ho
