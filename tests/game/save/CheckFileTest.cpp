/*
 * Computes the SHA-1 digest of a save file and checks that verification accepts exactly those raw
 * bytes, and that changed data, a changed digest or a short one fails.
 */
#include "game/save/CheckFile.h"

#include <gtest/gtest.h>

#include "tests/engine/serial/NrbfBytes.h"

namespace ho {
namespace {

TEST(CheckFile, AcceptsOnlyTheExactDigest) {
    const test::Bytes data = test::ReadFixture("data.dat");
    const Result<Sha1Digest> digest = CheckFileContents(data);
    ASSERT_TRUE(digest.IsOk());
    const test::Bytes check(digest.Value().begin(), digest.Value().end());
    EXPECT_TRUE(VerifyCheckFile(data, check).IsOk());

    // Invalid UTF-8 bytes in both digests would compare equal as decoded text; they differ.
    test::Bytes damaged = check;
    // One flipped bit is enough, and the reported offset is the index of the differing byte, 7.
    damaged[7] ^= 0x01;
    const Result<void> mismatch = VerifyCheckFile(data, damaged);
    ASSERT_FALSE(mismatch.IsOk());
    EXPECT_EQ(mismatch.Failure().offset, 7u);
    EXPECT_NE(mismatch.Failure().message.find("does not match"), std::string::npos);

    test::Bytes changedData = data;
    changedData[0x2c0] ^= 0x10;
    EXPECT_FALSE(VerifyCheckFile(changedData, check).IsOk());

    // A SHA-1 digest has 20 bytes, so this one is a byte short.
    const Result<void> shortCheck = VerifyCheckFile(data, std::span(check.data(), 19));
    ASSERT_FALSE(shortCheck.IsOk());
    EXPECT_NE(shortCheck.Failure().message.find("holds 19 bytes"), std::string::npos);
}

}  // namespace
}  // namespace ho
