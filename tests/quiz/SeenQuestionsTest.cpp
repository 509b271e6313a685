#include "quiz/SeenQuestions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "quiz/DataBaseAccess.h"
#include "support/DataWorld.h"
#include "support/Fields.h"
#include "support/QuestionBankFixture.h"

using engine::PlayerPrefs;
using testing_support::row;
using testing_support::splitFields;

namespace {

// A bank with `perDifficulty[d-1]` questions of each difficulty, named by
// difficulty and number ("d2 q5").
std::vector<bank::Question> rows(const std::vector<int>& perDifficulty, const std::string& prefix = "") {
    std::vector<bank::Question> out;
    for (int d = 1; d <= 5; ++d)
        for (int i = 0; i < perDifficulty[size_t(d - 1)]; ++i)
            out.push_back(row(d, "science", prefix + "d" + std::to_string(d) + " q" + std::to_string(i), "S"));
    return out;
}

struct SeenQuestionsTest : ::testing::Test {
    testing_support::DataWorld data{testing_support::DataWorld::Prefs::OnDisk};

    void SetUp() override {
        engine::Random::seed(7);
        SeenQuestions::dropMemory();
    }
    void TearDown() override { SeenQuestions::dropMemory(); }

    void package(const std::vector<bank::Question>& bankRows) {
        testing_support::buildRawArchive(bankRows, "EN.rar", data.assetsPath() + "/EN.zip");
    }
    // The question text of a draw for question number n.
    std::string draw(int n) {
        QuestionResult r = DataBaseAccess::GetQuestion(n);
        EXPECT_TRUE(r) << r.message;
        return splitFields(DataBaseAccess::getPreguntaActual())[1];
    }
    // A restart: the store and the game's memory read back from the file.
    void restart() {
        PlayerPrefs::open(data.dataPath() + "/prefs.db");
        SeenQuestions::dropMemory();
    }
};

int difficultyOf(const std::string& question) { return question[1] - '0'; }

// What players were promised: within a game no question comes twice; across
// games a question of a band comes back only once every question of that
// band has been shown. Each band's round is followed as a player would: a
// question shown anywhere counts for every band that holds its difficulty.
TEST_F(SeenQuestionsTest, TwoHundredGamesRepeatNothingBeforeTheBandWasShownWhole) {
    // Small bands, so that every band goes round several times.
    const std::vector<int> counts = {6, 9, 12, 9, 7};
    package(rows(counts));
    std::array<std::set<std::string>, DataBaseAccess::BAND_COUNT> round;
    std::array<int, DataBaseAccess::BAND_COUNT> roundsDone{};
    std::mt19937 lengths(11);
    int repeatsInGame = 0, earlyReturns = 0;
    for (int game = 0; game < 200; ++game) {
        SeenQuestions::newGame();
        std::set<std::string> thisGame;
        const int length = 1 + int(lengths() % 14);
        for (int n = 1; n <= length; ++n) {
            std::string q = draw(n);
            if (!thisGame.insert(q).second) ++repeatsInGame;
            DataBaseAccess::Band band = DataBaseAccess::bandOf(n);
            int bandSize = 0;
            for (int d = band.low; d <= band.high; ++d) bandSize += counts[size_t(d - 1)];
            if (round[size_t(band.index)].count(q)) {
                if (int(round[size_t(band.index)].size()) < bandSize) ++earlyReturns;
                round[size_t(band.index)].clear();
                ++roundsDone[size_t(band.index)];
            }
            for (int b = 0; b < DataBaseAccess::BAND_COUNT; ++b) {
                DataBaseAccess::Band other = DataBaseAccess::bandAt(b);
                if (difficultyOf(q) >= other.low && difficultyOf(q) <= other.high) round[size_t(b)].insert(q);
            }
        }
    }
    EXPECT_EQ(repeatsInGame, 0);
    EXPECT_EQ(earlyReturns, 0);
    for (int b = 0; b < DataBaseAccess::BAND_COUNT; ++b)
        EXPECT_GE(roundsDone[size_t(b)], 1) << "band " << b << " went round at least once";
}

TEST_F(SeenQuestionsTest, TheMemorySurvivesARestart) {
    package(rows({4, 1, 1, 1, 1}));
    std::set<std::string> before;
    for (int game = 0; game < 3; ++game) {
        SeenQuestions::newGame();
        before.insert(draw(1));
    }
    ASSERT_EQ(before.size(), 3u);
    restart();
    SeenQuestions::newGame();
    std::string fourth = draw(1);
    EXPECT_FALSE(before.count(fourth)) << fourth << " came back before the last of the four";
    EXPECT_EQ(SeenQuestions::shownCount(0), 4u);
}

TEST_F(SeenQuestionsTest, AQuestionKeepsItsIdentityWhenTheBankIsRebuilt) {
    package(rows({3, 1, 1, 1, 1}));
    std::set<std::string> seen;
    for (int game = 0; game < 2; ++game) {
        SeenQuestions::newGame();
        seen.insert(draw(1));
    }
    // A new release: new questions before the old ones, so every old row
    // has another number; the refresh key installs it afresh.
    std::vector<bank::Question> updated = rows({3, 0, 0, 0, 0}, "new ");
    for (const bank::Question& q : rows({3, 1, 1, 1, 1})) updated.push_back(q);
    package(updated);
    DataBaseAccess::saveDeleteDBB(false);
    restart();
    // Six questions of difficulty 1, two of them shown: four fresh ones first.
    for (int game = 0; game < 4; ++game) {
        SeenQuestions::newGame();
        std::string q = draw(1);
        EXPECT_FALSE(seen.count(q)) << q << " was shown before the update";
        seen.insert(q);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(SeenQuestionsTest, TurnedOffTheStatementAloneDecides) {
    package(rows({2, 1, 1, 1, 1}));
    SeenQuestions::setEnabled(false);
    // With two questions and the memory off, forty draws repeat one of them
    // (the chance of none is 2^-39).
    std::map<std::string, int> counts;
    SeenQuestions::newGame();
    for (int i = 0; i < 40; ++i) ++counts[draw(1)];
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts.begin()->second, 1);
    SeenQuestions::setEnabled(true);
    EXPECT_TRUE(SeenQuestions::isEnabled());
}

TEST_F(SeenQuestionsTest, ABankWithoutQuestionIdsDrawsAsBefore) {
    package(rows({2, 1, 1, 1, 1}));
    ASSERT_TRUE(DataBaseAccess::GetQuestion(1));
    // An older bank shape: no id column; the memory stays out of the way.
    testing_support::execSql(data.dataPath() + "/EN.rar",
                             "CREATE TABLE t AS SELECT dificultat, tema, pregunta, solucio, resposta1, resposta2, "
                             "resposta3 FROM preguntes; DROP TABLE preguntes; ALTER TABLE t RENAME TO preguntes;");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(DataBaseAccess::GetQuestion(1));
}

TEST(SeenQuestionsId, TheIdFollowsTheTextAlone) {
    EXPECT_EQ(SeenQuestions::idOf("What is the capital of France?"),
              SeenQuestions::idOf(std::string("What is the capital of France?")));
    EXPECT_NE(SeenQuestions::idOf("What is the capital of France?"),
              SeenQuestions::idOf("What is the capital of France ?"));
    // FNV-1a of the empty text is its offset basis: the ids stay those of
    // earlier releases only if the function does.
    EXPECT_EQ(uint64_t(SeenQuestions::idOf("")), 14695981039346656037ull);
    EXPECT_EQ(uint64_t(SeenQuestions::idOf("a")), 0xaf63dc4c8601ec8cull);
}

}  // namespace
