/*
 * Checks the text helpers of the quiz: deciphering stored texts, shuffling answers, and changing
 * case in UTF-8. Deciphering goes from Base64 through whole 8-byte blocks to a padding check, and
 * a text that fails at a step raises a CryptoError naming the reason. The password, salt and
 * random generator are statics that tests change or reseed.
 */
#include "quiz/StringUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/ProcessStatics.h"
#include "support/DataWorld.h"

using platform::CryptoError;

namespace {
// Resets the statics around each test, so that the changed password of one test does not reach the
// next.
struct StringUtilTest : ::testing::Test {
    void SetUp() override { app::resetProcessStatics(); }
    void TearDown() override { app::resetProcessStatics(); }
};

// Returns the message of the CryptoError, or an empty text if deciphering succeeded. An exception
// of another type passes through and fails the test.
std::string errorOf(const std::string& cipherText) {
    try {
        StringUtil::DecryptUsernamePassword(cipherText);
    } catch (const CryptoError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST_F(StringUtilTest, CipherParametersComeFromTheSettings) {
    EXPECT_EQ(StringUtil::userNou, "TrivoPlays_k");
    EXPECT_EQ(platform::crypto::toHex(StringUtil::salt.data(), StringUtil::salt.size()), "3f9a61c2d07b5e18");
}

TEST_F(StringUtilTest, DecodesTextsEncipheredElsewhere) {
    // Made with `openssl enc -des-cbc` from the derived key and iv.
    EXPECT_EQ(StringUtil::DecryptUsernamePassword("7q8RVUKZyt0="), "Paris");
    // The 37 bytes of this text are padded to 40, five blocks; the Cyrillic one below has 44 bytes
    // in UTF-8 and is padded to 48.
    EXPECT_EQ(StringUtil::DecryptUsernamePassword("5pxasYZbjjkZ+f8M1BlVV8ARnbrzBzowaH2ZX3zkQCI8U4SIoQEHCV=="),
              "Quelle est la capitale de la France ?");
    EXPECT_EQ(StringUtil::DecryptUsernamePassword("6OUbfA7BHtsrgCGdy74bE2fOdTOdQ9HthqEvA6pxgl8ZHsQkiTYObO+9IAO5C9qZ"),
              "Столица Франции — Париж");
}

TEST_F(StringUtilTest, RoundTripsAndLeavesEmptyAndNullAlone) {
    // The lengths vary the padding: "a;b" fills one block with five added bytes, and the 100
    // letters grow to 104.
    const std::string texts[] = {"Les Misérables", "Öt ökör", "a;b", std::string(100, 'x')};
    for (const std::string& plain : texts) {
        std::string sealed = StringUtil::EncryptUsernamePassword(plain);
        EXPECT_NE(sealed, plain);
        EXPECT_EQ(StringUtil::DecryptUsernamePassword(sealed), plain);
    }
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(std::string()), "");
    // The optional form keeps null apart from empty, unlike firtsCapital, which turns null into an
    // empty text.
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(StringUtil::DecryptUsernamePassword(std::optional<std::string>("")), std::optional<std::string>(""));
}

TEST_F(StringUtilTest, BadStoredTextsRaiseAClearError) {
    // Eight bytes that are Base64 and whole blocks, but no text of ours.
    const std::string foreign = platform::crypto::base64Encode(platform::Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    // Each text is shaped to fail at one particular check: the one with a space still has 12
    // characters, so its length passes and the alphabet is what stops it.
    const std::pair<std::string, std::string> cases[] = {
        {"7q8RVUKZyt0", "multiple of 4"},        // bad length
        {"7q8RVUKZyt0==", "multiple of 4"},
        {"7q8R VUKZyt0", "outside the Base64 alphabet"},
        {"7q8=VUKZyt0=", "padding"},
        {"7q8RVQ==", "8-byte blocks"},            // Base64 of four bytes
        {foreign, "padding does not check"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error = errorOf(text);
        EXPECT_NE(error.find(reason), std::string::npos) << text << " -> " << error;
    }
    // Another password deciphers to noise: refused, never shown.
    std::string sealed = StringUtil::EncryptUsernamePassword("Paris");
    // Changed only after the text was sealed: the password is taken at the time of the call, so
    // the same text no longer deciphers.
    StringUtil::userNou = "another password";
    EXPECT_FALSE(errorOf(sealed).empty());
}

TEST_F(StringUtilTest, ShuffleDrawsOncePerPositionFromTheWholeList) {
    StringUtil::rnd.seed(42);
    // The copy starts in the same state as the generator. If the shuffle makes four draws from 0
    // to 3, as the loop below does, both then give the same next number.
    std::mt19937 copy = StringUtil::rnd;
    std::vector<std::string> answers{"a", "b", "c", "d"};
    StringUtil::shuffleList(answers);
    std::uniform_int_distribution<size_t> pick(0, 3);
    for (int i = 0; i < 4; ++i) pick(copy);
    EXPECT_EQ(copy(), StringUtil::rnd());  // exactly four draws
    std::vector<std::string> sorted = answers;
    // Sorting undoes any order, so this shows that no answer was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"a", "b", "c", "d"}));

    // An empty list has no position to draw from and must come back as it is.
    std::vector<std::string> none;
    StringUtil::shuffleList(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(StringUtilTest, ShuffleOrdersAreNotEquallyLikely) {
    // Drawing from the whole list at every step gives 27 equally likely draw
    // sequences for three answers, spread over six orders: three orders come
    // 5 times in 27 and three 4 times in 27, not 1 in 6 each.
    StringUtil::rnd.seed(7);
    std::map<std::string, int> counts;
    const int runs = 54000;
    for (int i = 0; i < runs; ++i) {
        std::vector<std::string> v{"a", "b", "c"};
        StringUtil::shuffleList(v);
        ++counts[v[0] + v[1] + v[2]];
    }
    ASSERT_EQ(counts.size(), 6u);
    // Expects 54000 * 5 / 27 = 10000 here and 8000 for the orders below. An even shuffle would
    // give about 9000 each, outside the margin of 400 in both groups.
    for (const char* often : {"acb", "bac", "bca"}) EXPECT_NEAR(counts[often], runs * 5 / 27, 400) << often;
    for (const char* seldom : {"abc", "cab", "cba"}) EXPECT_NEAR(counts[seldom], runs * 4 / 27, 400) << seldom;
}

TEST_F(StringUtilTest, FirtsCapitalUpperCasesTheFirstCodePoint) {
    // The accented and Cyrillic letters take two bytes in UTF-8, so changing only the first byte
    // would not do. The "\xff" literal is split because a, b and c are hex digits and would be
    // read as part of the escape.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, ""},
        {"", ""},
        {"paris", "Paris"},
        {"élan", "Élan"},
        {"париж", "Париж"},
        {"öt ökör", "Öt ökör"},
        {"ábc déf", "Ábc déf"},
        {"Already", "Already"},
        {"1989", "1989"},
        {"ßx", "ßx"},            // no single upper-case letter
        {"\xff" "abc", "\xff" "abc"},  // a broken byte stays as it is
        {"x", "X"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StringUtil::firtsCapital(in), out) << in.value_or("(null)");
    EXPECT_EQ(StringUtil::toUpper("Öt ökör, Париж"), "ÖT ÖKÖR, ПАРИЖ");
    // Only the ends are trimmed; the space between x and y stays.
    EXPECT_EQ(StringUtil::trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(StringUtil::trim("   "), "");
}
