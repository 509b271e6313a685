/*
 * Checks the per-language counters that each answer and joker adds to, and that they reach the
 * disk. Answers go in through recordAnswer, restart() reopens the store and drops the counts held
 * in memory, and get() then has to find the values in the file. The last test kills a real process
 * in mid-write to check that counts and coins are committed as one.
 */
#include "quiz/QuizStats.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "engine/PlayerPrefs.h"
#include "i18n/Idioma.h"
#include "support/DataWorld.h"

using engine::PlayerPrefs;

namespace {

struct QuizStatsTest : ::testing::Test {
    // The store must be a real file here, since both the restart and the second process open it by
    // path.
    testing_support::DataWorld data{testing_support::DataWorld::Prefs::OnDisk};
    std::string file() const { return data.dataPath() + "/prefs.db"; }
    // Both steps are needed: without dropMemory the counts could be answered from memory and prove
    // nothing about the file.
    void restart() {
        PlayerPrefs::open(file());
        QuizStats::dropMemory();
    }
};

QuizStats::Answer answer(int mode, int d, const std::string& tema, bool right, bool ends = false, int run = 0) {
    QuizStats::Answer a;
    a.mode = mode;
    a.dificultat = d;
    a.tema = tema;
    a.right = right;
    a.gameEnds = ends;
    a.run = run;
    return a;
}

TEST_F(QuizStatsTest, EachAnswerCountsInAllItsRowsAndEachLanguageApart) {
    Idioma::saveIdioma("en");
    // In English this makes four answers, three of them right: two right at difficulty 1, one
    // right and one wrong at difficulty 2. Geography is asked three times and right twice.
    QuizStats::recordAnswer(answer(1, 1, "geography", true, false, 1));
    QuizStats::recordAnswer(answer(1, 2, "history", true, false, 2));
    QuizStats::recordAnswer(answer(1, 2, "geography", false, true, 0));
    QuizStats::recordAnswer(answer(2, 1, "geography", true, true, 1));
    QuizStats::recordJoker(QuizStats::Joker::FiftyFifty);
    Idioma::saveIdioma("de");
    QuizStats::recordAnswer(answer(1, 5, "science", true, true, 7));
    restart();

    // Key number 0 is the total over all difficulties, while the number in gamesKey is the game
    // mode.
    struct Case {
        const char* lang;
        std::string name;
        int64_t value;
    } cases[] = {
        {"en", QuizStats::answeredKey(0), 4},        {"en", QuizStats::rightKey(0), 3},
        {"en", QuizStats::answeredKey(1), 2},        {"en", QuizStats::rightKey(1), 2},
        {"en", QuizStats::answeredKey(2), 2},        {"en", QuizStats::rightKey(2), 1},
        {"en", QuizStats::answeredTopicKey("geography"), 3}, {"en", QuizStats::rightTopicKey("geography"), 2},
        {"en", QuizStats::gamesKey(1), 1},           {"en", QuizStats::gamesKey(2), 1},
        // Only the continuous game keeps a best run; the levels game's run of 1 is not it.
        {"en", QuizStats::BEST_RUN, 2},
        {"en", QuizStats::jokerKey(QuizStats::Joker::FiftyFifty), 1},
        {"en", QuizStats::jokerKey(QuizStats::Joker::NewQuestion), 0},
        {"de", QuizStats::answeredKey(0), 1},        {"de", QuizStats::BEST_RUN, 7},
        {"de", QuizStats::gamesKey(2), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(QuizStats::get(c.name, c.lang), c.value) << c.lang << " " << c.name;
    // The list comes back sorted, although English was written first.
    EXPECT_EQ(QuizStats::languages(), (std::vector<std::string>{"de", "en"}));
    // The current language is the default.
    EXPECT_EQ(QuizStats::get(QuizStats::answeredKey(0)), 1);
}

TEST_F(QuizStatsTest, ALowerRunNeverLowersTheBest) {
    QuizStats::recordAnswer(answer(1, 1, "sport", true, false, 5));
    QuizStats::recordAnswer(answer(1, 1, "sport", true, false, 2));
    restart();
    EXPECT_EQ(QuizStats::get(QuizStats::BEST_RUN), 5);
}

// A topic comes from the bank: whatever its text, it is a value, never SQL.
TEST_F(QuizStatsTest, ATopicIsStoredAsItIs) {
    const std::string odd = "x'); DROP TABLE stats; --";
    QuizStats::recordAnswer(answer(1, 1, odd, true));
    restart();
    EXPECT_EQ(QuizStats::get(QuizStats::answeredTopicKey(odd)), 1);
    EXPECT_EQ(QuizStats::get(QuizStats::answeredKey(0)), 1);
}

// The statistics of an answer commit with the coins it changed: a process
// killed at any moment leaves both or neither.
TEST_F(QuizStatsTest, AKilledGameKeepsTheCountsAndTheCoinsTogether) {
    // Every answer below costs one coin, so the coins missing from 100000 must equal the answers
    // counted.
    PlayerPrefs::SetInt("game_coins", 100000);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // The child opens the store for itself instead of sharing the parent's. It leaves with
        // _exit so that the test framework's exit handlers do not run a second time.
        if (!PlayerPrefs::open(file())) _exit(3);
        QuizStats::dropMemory();
        for (int i = 0;; ++i) {
            {
                // The batch ends at the closing brace, so both changes are committed together
                // before the byte below is sent.
                PlayerPrefs::Batch answerChanges;
                PlayerPrefs::SetInt("game_coins", PlayerPrefs::GetInt("game_coins") - 1);
                // The remainders vary the answers: i = 7 gives difficulty 3, a wrong answer, a
                // game that goes on and a run of 0.
                QuizStats::recordAnswer(answer(1, 1 + i % 5, "food", i % 2 == 0, i % 3 == 0, i % 7));
            }
            char c = 'x';
            if (write(pipeFds[1], &c, 1) != 1) _exit(4);
        }
    }
    // With this end left open in the parent, the reading loop after the kill would never see the
    // end of the pipe and would hang.
    close(pipeFds[1]);
    int reported = 0;
    char c;
    while (reported < 120 && read(pipeFds[0], &c, 1) == 1) ++reported;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Fails if the child left by itself through _exit(3) or _exit(4) instead of being killed.
    EXPECT_TRUE(WIFSIGNALED(status));
    while (read(pipeFds[0], &c, 1) == 1) ++reported;
    close(pipeFds[0]);

    restart();
    const int64_t answered = QuizStats::get(QuizStats::answeredKey(0));
    // It may exceed the bytes received, because the kill can fall between a commit and its byte.
    EXPECT_GE(answered, reported) << "every answer that returned survives";
    EXPECT_EQ(100000 - PlayerPrefs::GetInt("game_coins"), answered) << "coins and counts commit together";
    int64_t byDifficulty = 0;
    for (int d = 1; d <= 5; ++d) byDifficulty += QuizStats::get(QuizStats::answeredKey(d));
    EXPECT_EQ(byDifficulty, answered);
    EXPECT_EQ(QuizStats::get(QuizStats::answeredTopicKey("food")), answered);
}

}  // namespace
