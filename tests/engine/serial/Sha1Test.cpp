/*
 * Compares SHA-1 digests, written as lower-case hex, with known values for in-memory text and for
 * one fixture file.
 */
#include "engine/serial/Sha1.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/engine/serial/NrbfBytes.h"

namespace ho {
namespace {

// A failed hash returns its message in place of the hex, so the mismatch printed by the test says
// why it failed.
std::string HexOf(std::string_view text) {
    const Result<Sha1Digest> digest =
        Sha1(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return digest ? ToHex(digest.Value()) : digest.Failure().message;
}

TEST(Sha1, MatchesPublishedDigests) {
    EXPECT_EQ(HexOf(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(HexOf("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // 1000000 bytes are exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(HexOf(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, DigestOfTheFixtureMatchesSha1sum) {
    const test::Bytes data = test::ReadFixture("data.dat");
    const Result<Sha1Digest> digest = Sha1(data);
    ASSERT_TRUE(digest.IsOk());
    EXPECT_EQ(ToHex(digest.Value()), "3acf66611ad8379b8d245f1e5f17b78d7874413e");
}

}  // namespace
}  // namespace ho
