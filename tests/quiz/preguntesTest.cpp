/*
 * Checks that a quiz question built from an encrypted question and solution decodes both, keeps
 * the wrong answers as given, and shuffles into a semicolon-separated line whose last field is the
 * position of the solution. The fixture resets the process-wide state around a test and seeds the
 * shared random generator, while seal produces the encrypted input the constructor expects. The
 * shuffle tests build a question, call shufleQuestion and split the line it leaves in
 * shufledQuestion.
 */
#include "quiz/preguntes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/ProcessStatics.h"
#include "platform/Crypto.h"
#include "quiz/StringUtil.h"
#include "support/DataWorld.h"
#include "support/Fields.h"

namespace {

using testing_support::splitFields;

struct PreguntesTest : ::testing::Test {
    void SetUp() override {
        app::resetProcessStatics();
        StringUtil::rnd.seed(1234);
    }
    void TearDown() override { app::resetProcessStatics(); }
    static std::string seal(const std::string& s) { return StringUtil::EncryptUsernamePassword(s); }
};

}  // namespace

TEST_F(PreguntesTest, DecodesQuestionAndSolutionAndKeepsWrongAnswers) {
    preguntes p(3, seal("Quelle est la capitale ?"), seal("Paris"), "Lyon", "Nice", "Vichy");
    EXPECT_EQ(p.dificultat, 3);
    EXPECT_EQ(p.pregunta, "Quelle est la capitale ?");
    EXPECT_EQ(p.solucio, "Paris");
    EXPECT_EQ(p.resposta1, "Lyon");
    EXPECT_EQ(p.resposta3, "Vichy");
    EXPECT_EQ(p.tema, std::nullopt);
    EXPECT_EQ(p.tematrivial, 0);
    EXPECT_EQ(p.mida, 0);
    EXPECT_EQ(p.shufledQuestion, std::nullopt);
    EXPECT_EQ(p.ToString(), "3;Quelle est la capitale ?;Paris;Lyon;Nice;Vichy");
}

TEST_F(PreguntesTest, FullQuestionLineHasSevenFieldsAndPointsAtTheSolution) {
    preguntes p(2, seal("Q"), seal("S"), "W1", "W2", "W3");
    for (int round = 0; round < 20; ++round) {
        p.shufleQuestion();
        auto f = splitFields(*p.shufledQuestion);
        ASSERT_EQ(f.size(), 7u) << *p.shufledQuestion;
        EXPECT_EQ(f[0], "2");
        EXPECT_EQ(f[1], "Q");
        // The index counts from the first answer, which is field 2: in "2;Q;W1;S;W3;W2;1" it is 1,
        // and f[2 + 1] is "S".
        int k = std::stoi(f[6]);
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 3);
        EXPECT_EQ(f[2 + k], "S") << *p.shufledQuestion;
        std::vector<std::string> answers(f.begin() + 2, f.begin() + 6);
        // Sorting removes the random order, so the comparison fails if the shuffle loses or
        // repeats an answer.
        std::sort(answers.begin(), answers.end());
        EXPECT_EQ(answers, (std::vector<std::string>{"S", "W1", "W2", "W3"}));
    }
}

TEST_F(PreguntesTest, ShorterConstructorsAndNullOrEmptyAnswers) {
    preguntes one(1, seal("Q"), seal("S"));
    one.shufleQuestion();
    EXPECT_EQ(one.shufledQuestion, "1;Q;S;0");
    EXPECT_EQ(one.resposta1, std::nullopt);

    // A null answer is left out; an empty one stays as an empty field.
    preguntes withEmpty(1, seal("Q"), seal("S"), std::string(""));
    withEmpty.shufleQuestion();
    auto f = splitFields(*withEmpty.shufledQuestion);
    ASSERT_EQ(f.size(), 5u) << *withEmpty.shufledQuestion;
    EXPECT_EQ(f[2 + std::stoi(f[4])], "S");
    // Unlike the shuffled line, ToString keeps a place for missing answers, so the empty one and
    // the two null ones print alike.
    EXPECT_EQ(withEmpty.ToString(), "1;Q;S;;;");

    preguntes two(4, seal("Q"), seal("S"), "A", std::nullopt);
    two.shufleQuestion();
    EXPECT_EQ(splitFields(*two.shufledQuestion).size(), 5u);
}

TEST_F(PreguntesTest, SolutionEqualToAWrongAnswerPointsAtTheFirstOne) {
    preguntes p(1, seal("Q"), seal("Same"), "Same", "Other", "Same");
    for (int round = 0; round < 10; ++round) {
        p.shufleQuestion();
        auto f = splitFields(*p.shufledQuestion);
        // Three of the four answers read "Same", so the first match is at 0 or 1 and the loop
        // below cannot run past the answers.
        int first = 0;
        while (f[2 + first] != "Same") ++first;
        EXPECT_EQ(std::stoi(f[6]), first) << *p.shufledQuestion;
    }
}

TEST_F(PreguntesTest, ShufflingAgainReplacesTheLine) {
    preguntes p(1, seal("Q"), seal("S"), "W1", "W2", "W3");
    p.shufleQuestion();
    std::set<std::string> lines{*p.shufledQuestion};
    for (int i = 0; i < 30; ++i) {
        p.shufleQuestion();
        lines.insert(*p.shufledQuestion);
    }
    EXPECT_GT(lines.size(), 1u);
}

TEST_F(PreguntesTest, TrimsStoredTextsBeforeDecodingAndPassesEmptyAndNull) {
    preguntes p(1, "  " + seal("Padded") + " \n", "\t" + seal("S"), "  kept as is ");
    EXPECT_EQ(p.pregunta, "Padded");
    EXPECT_EQ(p.solucio, "S");
    // Wrong answers are stored as plain text, so they are neither trimmed nor decoded.
    EXPECT_EQ(p.resposta1, "  kept as is ");

    preguntes blank(1, std::string(""), std::nullopt);
    EXPECT_EQ(blank.pregunta, "");
    EXPECT_EQ(blank.solucio, std::nullopt);
    EXPECT_EQ(preguntes::getDecode(std::nullopt), std::nullopt);
}

TEST_F(PreguntesTest, UndecodableTextRaisesToTheCaller) {
    EXPECT_THROW(preguntes(1, std::string("not base64!"), seal("S")), platform::CryptoError);
    // "AAAA" is valid Base64 for three zero bytes, so this text gets past the decoding step and
    // has to be refused by the decryption.
    EXPECT_THROW(preguntes(1, seal("Q"), std::string("AAAA")), platform::CryptoError);
}
