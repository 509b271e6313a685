/*
 * Checks the derivation of a DES key and iv from a password, salt, iteration count and segment
 * count, and the transforms built on them. Fixed expected values tie the results to other
 * implementations, so texts enciphered elsewhere stay readable.
 */
#include "quiz/PKCSKeyGenerator.h"

#include <gtest/gtest.h>

#include "platform/Settings.h"

namespace crypto = platform::crypto;
using platform::Bytes;

namespace {
const Bytes SALT = crypto::fromHex("3f9a61c2d07b5e18").value();
std::string hex(const crypto::DesBlock& b) { return crypto::toHex(b.data(), b.size()); }
}  // namespace

// Reference values from an independent PBKDF1/MD5 computation (OpenSSL's
// EVP_BytesToKey gives the same key and iv for DES-CBC with count 20).
TEST(PKCSKeyGenerator, DerivesThePbkdf1KeyAndIv) {
    // One segment is one 16-byte MD5 digest: its first 8 bytes are the key and the other 8 the iv.
    PKCSKeyGenerator g("TrivoPlays_k", SALT, 20, 1);
    EXPECT_EQ(hex(g.Key()), "239b5e3e99bb0911");
    EXPECT_EQ(hex(g.IV()), "ffd6882b6c81d490");
}

TEST(PKCSKeyGenerator, FurtherSegmentsChainThePreviousDigest) {
    PKCSKeyGenerator one("TrivoPlays_k", SALT, 20, 1);
    PKCSKeyGenerator two("TrivoPlays_k", SALT, 20, 2);
    ASSERT_EQ(two.derivedBytes().size(), 32u);
    // A second segment is appended after the first 16 bytes, so the key and iv do not depend on
    // how many segments are asked for.
    EXPECT_EQ(Bytes(two.derivedBytes().begin(), two.derivedBytes().begin() + 16), one.derivedBytes());
    EXPECT_EQ(crypto::toHex(two.derivedBytes().data() + 16, 16), "2ce5045fe7f0abef5e06c66e608ded46");
    EXPECT_EQ(two.Key(), one.Key());
    EXPECT_EQ(two.IV(), one.IV());
}

TEST(PKCSKeyGenerator, SameArgumentsSameKeysAndTheDefaultIsZero) {
    PKCSKeyGenerator a("pw", SALT, 20, 1), b("pw", SALT, 20, 1), c("pw", SALT, 19, 1);
    EXPECT_EQ(a.Key(), b.Key());
    EXPECT_EQ(a.IV(), b.IV());
    EXPECT_NE(a.Key(), c.Key());
    PKCSKeyGenerator empty;
    EXPECT_EQ(hex(empty.Key()), "0000000000000000");
    EXPECT_EQ(hex(empty.IV()), "0000000000000000");
    // Generate hands back the enciphering transform of the new key.
    DesTransform t = empty.Generate("pw", SALT, 20, 1);
    EXPECT_EQ(t.direction(), DesTransform::Direction::Encrypt);
    // Generate also replaces the key held by the object, which now matches the one made by the
    // constructor.
    EXPECT_EQ(empty.Key(), a.Key());
}

TEST(PKCSKeyGenerator, TransformsInteroperateWithOpenSsl) {
    // `openssl enc -des-cbc -K 239b5e3e99bb0911 -iv ffd6882b6c81d490 -base64` of "Paris".
    PKCSKeyGenerator g("TrivoPlays_k", SALT, 20, 1);
    // Five bytes are padded with three more to fill one 8-byte block, which gives the 12 Base64
    // characters below; deciphering must strip the padding again.
    Bytes paris{'P', 'a', 'r', 'i', 's'};
    auto sealed = g.Encryptor().TransformFinalBlock(paris);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(crypto::base64Encode(sealed.value()), "7q8RVUKZyt0=");
    auto back = g.Decryptor().TransformFinalBlock(sealed.value());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), paris);
}
