/*
 * Pins the crypto helpers to published digests and vectors, then checks round trips and the
 * refusals of bad input. Encoding and encryption return plain values, while decoding and
 * decryption return a result that holds either the bytes or an error text. The tests match only a
 * part of that text, so its wording may change around the key words. The small helpers turn
 * strings and hex into the byte types the functions take.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace crypto = platform::crypto;
using platform::Bytes;

namespace {
Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }
std::string hex(const Bytes& b) { return crypto::toHex(b.data(), b.size()); }
// The hex must be valid and at most 16 digits, as the result is copied into one fixed 8-byte
// block; shorter input would leave zeros at the end.
crypto::DesBlock block(const std::string& hexText) {
    auto b = crypto::fromHex(hexText).value();
    crypto::DesBlock out{};
    std::copy(b.begin(), b.end(), out.begin());
    return out;
}
}  // namespace

TEST(Crypto, Md5MatchesTheReferenceDigests) {
    // RFC 1321, appendix A.5.
    EXPECT_EQ(crypto::toHex(crypto::md5("").data(), 16), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::toHex(crypto::md5("abc").data(), 16), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::toHex(crypto::md5("message digest").data(), 16), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Crypto, DesCbcMatchesTheStandardExampleAndPadsWithAWholeBlock) {
    // The CBC example of FIPS 81: three blocks in, three blocks plus one of
    // PKCS #7 padding out.
    auto key = block("0123456789abcdef");
    auto iv = block("1234567890abcdef");
    Bytes out = crypto::desCbcEncrypt(key, iv, bytesOf("Now is the time for all "));
    ASSERT_EQ(out.size(), 32u);
    // The standard's example has no padding, so only the first 24 bytes can be compared; the last
    // 8 are the encrypted padding block.
    EXPECT_EQ(hex(Bytes(out.begin(), out.begin() + 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
    auto back = crypto::desCbcDecrypt(key, iv, out);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value(), bytesOf("Now is the time for all "));
}

TEST(Crypto, DesCbcRoundTripsEveryLengthAroundABlock) {
    auto key = block("133457799bbcdff1");
    auto iv = block("0000000000000000");
    // Lengths 0 to 17 cover the empty text and, for one block and for two, one byte under, the
    // exact fit and one byte over.
    for (size_t n = 0; n <= 17; ++n) {
        Bytes plain(n, static_cast<uint8_t>('a' + n));
        Bytes sealed = crypto::desCbcEncrypt(key, iv, plain);
        // Padding is never empty: 7 bytes seal to 8, 8 bytes to 16 and 17 bytes to 24.
        EXPECT_EQ(sealed.size(), (n / 8 + 1) * 8) << n;
        auto back = crypto::desCbcDecrypt(key, iv, sealed);
        ASSERT_TRUE(back) << n << ": " << back.error();
        EXPECT_EQ(back.value(), plain) << n;
    }
}

TEST(Crypto, DesCbcDecryptRefusesBadLengthAndBadPadding) {
    auto key = block("133457799bbcdff1");
    auto iv = block("0102030405060708");
    // Five bytes and three of padding make a single block of 8.
    Bytes sealed = crypto::desCbcEncrypt(key, iv, bytesOf("Paris"));

    // Zero is a multiple of 8, yet it is refused, because even an empty text encrypts to one
    // block.
    auto empty = crypto::desCbcDecrypt(key, iv, Bytes{});
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.error().find("8-byte blocks"), std::string::npos) << empty.error();

    auto shortText = crypto::desCbcDecrypt(key, iv, Bytes(sealed.begin(), sealed.end() - 1));
    EXPECT_FALSE(shortText);
    EXPECT_NE(shortText.error().find("8-byte blocks"), std::string::npos) << shortText.error();

    // Another key deciphers to noise whose last bytes are no valid padding.
    auto wrongKey = crypto::desCbcDecrypt(block("fedcba9876543210"), iv, sealed);
    // Noise can end in valid padding by chance, for instance in a single 01 byte, so another key,
    // iv or text here may change this outcome.
    EXPECT_FALSE(wrongKey);
    EXPECT_NE(wrongKey.error().find("padding"), std::string::npos) << wrongKey.error();
}

TEST(Crypto, Base64MatchesTheReferenceVectors) {
    // RFC 4648, section 10.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(crypto::base64Encode(bytesOf(plain)), encoded);
        auto back = crypto::base64Decode(encoded);
        ASSERT_TRUE(back) << encoded << ": " << back.error();
        EXPECT_EQ(back.value(), bytesOf(plain)) << encoded;
    }
    // Every byte value goes through once; 256 is 85 groups of three and one byte over, so the
    // padded ending is covered too.
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(crypto::base64Decode(crypto::base64Encode(all)).value(), all);
}

TEST(Crypto, Base64RefusesBadTextWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The length is checked before the alphabet: "Zm9v\n" has five characters and is reported for
    // that, not for its newline.
    const Case cases[] = {
        {"Zg=", "multiple of 4"},        // bad length
        {"Zm9vY", "multiple of 4"},
        {"Zm9v\n", "multiple of 4"},
        {"Zm 9", "outside the Base64 alphabet"},  // a space is no Base64
        {"Zm9*", "outside the Base64 alphabet"},
        {"Zm9-", "outside the Base64 alphabet"},  // the URL alphabet is not ours
        {"Zg==Zg==", "padding"},                  // padding inside the text
        {"Z===", "padding"},
        {"====", "padding"},
        {"Zg=a", "padding"},
    };
    for (const Case& c : cases) {
        auto r = crypto::base64Decode(c.text);
        EXPECT_FALSE(r) << c.text;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.text << ": " << r.error();
    }
}

TEST(Crypto, HexAndUtf8Checks) {
    // Upper-case digits are read, but output is lower case. An odd number of digits and letters
    // outside the hex range are both refused.
    EXPECT_EQ(hex(crypto::fromHex("00ff7A").value()), "00ff7a");
    EXPECT_FALSE(crypto::fromHex("abc"));
    EXPECT_FALSE(crypto::fromHex("zz"));

    // The refused texts are a lead byte with nothing after it, a Latin-1 byte before plain
    // letters, an overlong form of "/", a surrogate half, and U+110000, one past the last code
    // point.
    const std::pair<std::string, bool> texts[] = {
        {"plain", true},          {"\xc3\xa9lan", true},        {"\xd0\xbf\xd0\xb0", true},
        {"\xf0\x9f\x99\x82", true}, {"\xc3", false},              {"\xe9lan", false},
        {"\xc0\xaf", false},        {"\xed\xa0\x80", false},      {"\xf4\x90\x80\x80", false},
    };
    for (const auto& [text, valid] : texts) EXPECT_EQ(crypto::isValidUtf8(text), valid) << hex(bytesOf(text));
}
