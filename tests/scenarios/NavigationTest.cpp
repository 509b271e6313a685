// Moving around as a player does: the back key on every screen, and a
// restart of the app on the same data folder, in-process and with the real
// program, that keeps coins, best scores and levels.

#include <gtest/gtest.h>

#include <string>

#include "support/AnswerSequence.h"
#include "support/ScenarioPlayer.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

using testing_support::ScenarioPlayer;
using testing_support::waitAnswerSequence;

namespace {

// An integer preference of a "prefs -" answer, or -1 when it is not there.
int intPref(const testing_support::JsonValue& prefs, const char* key) {
    const testing_support::JsonValue* e = prefs.get(key);
    const testing_support::JsonValue* v = e ? e->get("value") : nullptr;
    return v ? int(v->number) : -1;
}

// Each test gets a fixture object of its own from gtest, and with it a fresh `data` folder. Inside
// one test the folder outlives every player or program opened on it, so opening a second one on
// the same path is what makes a restart.
class NavigationTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
};

TEST_F(NavigationTest, TheBackKeyReturnsToTheMenuAndQuitsFromIt) {
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    p.run("click ButtonGame1");
    p.run("wait 0.5");
    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");

    p.run("click ButtonGame2");
    ASSERT_EQ(p.scene(), "GameSelectLevel");
    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");

    p.loseAContinuousGame();
    p.run(waitAnswerSequence());
    ASSERT_EQ(p.scene(), "FinishScene");
    p.run("back");
    EXPECT_EQ(p.scene(), "MainScene");

    // Read before the press, so that the three earlier back presses are shown not to have asked to
    // quit.
    EXPECT_FALSE(p.world().quitRequested());
    p.run("back");
    EXPECT_TRUE(p.world().quitRequested()) << "the back key in the menu leaves the game";
}

TEST_F(NavigationTest, ARestartKeepsCoinsBestScoresAndLevels) {
    int coins = 0;
    {
        // The inner scope destroys this player before the second one opens the folder; `coins` is
        // declared outside to carry the balance over.
        ScenarioPlayer p(data.path());
        p.run("wait 4");
        // A continuous game of two right answers.
        p.run("click ButtonGame1");
        p.run("wait 0.5");
        for (int i = 0; i < 2; ++i) {
            // The key is read again on each pass because the question changes after a right
            // answer.
            p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
            p.run(waitAnswerSequence());
        }
        p.run("click " + ScenarioPlayer::answerButton(p.wrongAnswer()));
        p.run("wait 6");
        // Level 1 won.
        p.run("back");
        p.run("click ButtonGame2");
        p.run("click ButtonLevel1");
        p.run("wait 0.5");
        p.run("click " + ScenarioPlayer::answerButton(p.answerKey()));
        p.run("wait 6");
        ASSERT_EQ(p.scene(), "FinishScene");
        coins = p.prefInt("game_coins");
        // 250 first-run coins, 10 for the daily gift, 10 for the continuous game that scored and
        // 10 for the won level make 280.
        EXPECT_EQ(coins, 280);
        p.run("quit");
    }
    ScenarioPlayer p(data.path());
    p.run("wait 4");
    // An equal balance also shows that a second start on the same date brings neither the
    // first-run coins nor another gift.
    EXPECT_EQ(p.prefInt("game_coins"), coins);
    EXPECT_EQ(p.text("TextCoins"), std::to_string(coins));
    // Two right answers left 2000 here, against 1000 for the single one in the next test; the
    // level was won with one answer, hence 1000 under "4es".
    EXPECT_EQ(p.prefInt("2es"), 2000);
    EXPECT_EQ(p.prefInt("4es"), 1000);
    EXPECT_EQ(p.prefInt("NIVELL_GAME_letters_MAX_"), 2);
    p.run("click ButtonGame2");
    EXPECT_TRUE(p.interactable("ButtonLevel2"));
}

TEST_F(NavigationTest, TheRealProgramKeepsTheGameAcrossARestart) {
    const std::vector<std::string> argv = {TRIVIA_TRIVIA_BINARY, "--headless", "--data-dir", data.path(), "--script",
                                           "-"};
    std::string firstBalance;
    {
        testing_support::ChildProcess game(argv);
        ASSERT_TRUE(game.started());
        // Sends one command and collects its output up to the closing "ok", so the next call
        // starts at its own answer. An "error:" line or the end of the output is recorded as a
        // non-fatal failure, since a lambda that returns a value cannot use ASSERT.
        auto ask = [&](const std::string& line) {
            game.writeLine(line);
            std::vector<std::string> lines;
            while (auto l = game.readLine()) {
                if (*l == "ok") return lines;
                if (l->rfind("error:", 0) == 0) {
                    ADD_FAILURE() << line << " -> " << *l;
                    return lines;
                }
                lines.push_back(*l);
            }
            ADD_FAILURE() << line << ": the game ended";
            return lines;
        };
        ask("set-date 2026-12-24T10:00:00");
        ask("wait 4");
        ask("click ButtonGame1");
        ask("wait 0.5");
        auto prefs = ask("prefs -");
        ASSERT_EQ(prefs.size(), 1u);
        auto doc = testing_support::parseJson(prefs.front());
        ASSERT_TRUE(doc);
        const testing_support::JsonValue* question = doc->get("QUESTION_ACTUAL");
        ASSERT_TRUE(question && question->get("value")) << prefs.front();
        std::string line = question->get("value")->string;
        ASSERT_FALSE(line.empty());
        // The stored question ends in the zero-based position of the right answer, while the
        // buttons count from 1: a final '2' means ButtonAnswer3.
        int key = line.back() - '0';
        ask("click ButtonAnswer" + std::to_string(key + 1));
        ask(waitAnswerSequence());
        ask("click ButtonFinish");
        ask("wait 6");
        auto scene = ask("scene");
        ASSERT_EQ(scene, std::vector<std::string>{"FinishScene"});
        prefs = ask("prefs -");
        ASSERT_EQ(prefs.size(), 1u);
        doc = testing_support::parseJson(prefs.front());
        ASSERT_TRUE(doc);
        EXPECT_EQ(intPref(*doc, "2es"), 1000);
        firstBalance = std::to_string(intPref(*doc, "game_coins"));
        // 250 + 10 for the day + 10 for a game that scored. It is kept as text because the second
        // run's output is searched for it.
        EXPECT_EQ(firstBalance, "270");
        ask("quit");
        // Waiting for the exit keeps the two processes from using the folder at the same time.
        EXPECT_EQ(game.wait().exitCode, 0);
    }
    // An hour later on the same day, so no new gift can change the balance.
    testing_support::ProcessResult again = testing_support::runProcess(
        argv, "set-date 2026-12-24T11:00:00\nwait 4\nexpect-scene MainScene\nprefs -\nquit\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The closing brace belongs to the searched text: without it 270 would also match 2700.
    EXPECT_NE(again.out.find("\"game_coins\":{\"type\":\"int\",\"value\":" + firstBalance + "}"), std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("\"2es\":{\"type\":\"int\",\"value\":1000}"), std::string::npos) << again.out;
}

}  // namespace
